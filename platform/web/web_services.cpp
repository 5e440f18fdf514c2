/*
 * Hands the game's sound, browser, network and screen-awake requests over to JavaScript. The EM_JS
 * functions pass each call to Module.lhPage, apart from the online query, which reads navigator
 * itself. The C++ methods reduce their arguments to ints and C pointers first, so Module.lhPage
 * has to be in place before a sound is registered or played.
 */
#include "web_services.h"

#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <iterator>

namespace lh::web {

namespace {
// clang-format off
EM_JS(void, lh_js_keep_awake, (int on), { Module.lhPage.keepAwake(!!on); });
// slice copies the bytes out of the WebAssembly heap: the caller's vector is freed after the call,
// and .buffer of a mere view would be the whole heap.
EM_JS(void, lh_js_sound_add, (const char* name, const unsigned char* bytes, int size), {
    Module.lhPage.addSound(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size).buffer);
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
    for (const auto& [name, file] : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) bytes.clear();
        // An empty file counts as unreadable too; the remaining sounds are still registered.
        if (bytes.empty()) {
            std::cerr << "lanternhall: sound '" << name << "': cannot read " << file << "; it stays silent\n";
            continue;
        }
        lh_js_sound_add(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    }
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
