// Every service the game uses, for runs without a device: stores as files in a folder of
// the caller's choosing, everything else recorded or scripted.
#pragma once

#include <filesystem>
#include <iostream>

#include "platform/file_store.h"
#include "platform/headless/recording_browser.h"
#include "platform/headless/recording_sound.h"
#include "platform/headless/scripted_ads.h"
#include "platform/headless/scripted_app_events.h"
#include "platform/headless/scripted_network.h"
#include "platform/services/services.h"

namespace lh {

struct Headless {
    explicit Headless(std::filesystem::path storeDirectory, std::ostream& messages = std::cerr);
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    // Changes the interfaces and tells the application, as a device would.
    void setOnline(bool on);

    FileStoreProvider stores;
    RecordingSound sound;
    RecordingBrowser browser;
    ScriptedAppEvents app;
    ScriptedNetwork network;
    ScriptedAds ads;
    Services services{stores, sound, browser, app, network, ads};
};

}  // namespace lh
