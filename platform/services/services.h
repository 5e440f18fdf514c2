// Everything the game uses of the device, in one bundle handed to the shell.
#pragma once

#include "ads.h"
#include "app_events.h"
#include "browser.h"
#include "network.h"
#include "sound.h"
#include "store.h"

namespace lh {

struct Services {
    StoreProvider& stores;
    SoundPlayer& sound;
    Browser& browser;
    AppEvents& app;
    NetworkInfo& network;
    ads::AdsService& ads;
};

}  // namespace lh
