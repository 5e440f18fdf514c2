// The device services of the browser backend, each a thin layer over what the page offers:
//   WebAppEvents  keeping the screen awake through the page's wake lock, where there is one;
//   WebSound      Web Audio: every sound of the art decoded once, each play a new source;
//   WebBrowser    window.open for http and https addresses only;
//   WebNetwork    one interface, "browser", active while navigator.onLine says so.
// The page's own events (visibility, history, online) reach the game through WebPage.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/device_app_events.h"
#include "platform/services/browser.h"
#include "platform/services/network.h"
#include "platform/services/sound.h"

namespace lh::web {

class WebAppEvents : public DeviceAppEvents {
protected:
    void applyKeepAwake(bool on) override;
};

class WebSound : public SoundPlayer {
public:
    // Sound name -> file (the art's sound table); the page fetches each file from the sounds/
    // folder beside it once the first frame is up, so that the sounds do not hold the title
    // back. A file that does not come or cannot be decoded is reported once and that sound
    // stays silent; a sound asked for before its file is in is not heard.
    explicit WebSound(const std::map<std::string, std::string>& files);
    void play(const std::string& name) override;
    void stopAll() override;
    int played() const { return played_; }

private:
    int played_ = 0;
};

class WebBrowser : public Browser {
public:
    bool open(const std::string& url, const std::string& target) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

class WebNetwork : public NetworkInfo {
public:
    bool supported() const override { return true; }
    std::vector<NetworkInterfaceInfo> interfaces() const override;
};

}  // namespace lh::web
