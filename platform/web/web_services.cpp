#include "web_services.h"

#include <emscripten.h>

#include <filesystem>

namespace lh::web {

namespace {
// clang-format off
EM_JS(void, lh_js_keep_awake, (int on), { Module.lhPage.keepAwake(!!on); });
// The sound's file is served beside the page (sounds/FILE); the page fetches it once the first
// frame is up and decodes it, and reports a file that does not come or decode.
EM_JS(void, lh_js_sound_fetch, (const char* name, const char* file), {
    Module.lhPage.fetchSound(UTF8ToString(name), UTF8ToString(file));
});
EM_JS(void, lh_js_sound_play, (const char* name), { Module.lhPage.playSound(UTF8ToString(name)); });
EM_JS(void, lh_js_sound_stop_all, (), { Module.lhPage.stopSounds(); });
EM_JS(void, lh_js_open, (const char* url, const char* target), {
    Module.lhPage.openAddress(UTF8ToString(url), UTF8ToString(target));
});
EM_JS(int, lh_js_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on
}  // namespace

void WebAppEvents::applyKeepAwake(bool on) { lh_js_keep_awake(on ? 1 : 0); }

WebSound::WebSound(const std::map<std::string, std::string>& files) {
    for (const auto& [name, file] : files)
        lh_js_sound_fetch(name.c_str(), std::filesystem::path(file).filename().string().c_str());
}

void WebSound::play(const std::string& name) {
    // Counts requests, including those for sounds the constructor skipped.
    ++played_;
    lh_js_sound_play(name.c_str());
}

void WebSound::stopAll() { lh_js_sound_stop_all(); }

bool WebBrowser::open(const std::string& url, const std::string& target) {
    if (!isWebAddress(url)) return false;
    lh_js_open(url.c_str(), target.c_str());
    opened_.push_back(url);
    // True means the address was handed to the page; lh_js_open reports nothing back about a
    // window.
    return true;
}

std::vector<NetworkInterfaceInfo> WebNetwork::interfaces() const {
    // The page sees no interfaces of its own: offline lists one that is not active.
    return {{"browser", lh_js_online() != 0}};
}

}  // namespace lh::web
