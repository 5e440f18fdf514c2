// lanternhall in a web page: the game on the browser backend (platform/web). The art and the
// sounds are in the page's file system (/assets, packed with the build); the settings file
// served beside the page, when there is one, is at /settings.conf.
#include <emscripten.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/art_needs.h"
#include "app/device_words.h"
#include "app/game.h"
#include "app/runner/runner.h"
#include "assets/art_format.h"
#include "assets/validator.h"
#include "platform/simulated_ads.h"
#include "platform/web/local_storage_store.h"
#include "platform/web/web_page.h"
#include "platform/web/web_services.h"
#include "shell/game_shell.h"
#include "shell/settings.h"

namespace {

using namespace lh;

// clang-format off
EM_JS(void, lh_js_fatal, (const char* message), { Module.lhPage.fatal(UTF8ToString(message)); });
// The address of a file served beside the page into `out` (at most `size` bytes with its end);
// empty when the page is not on http(s) or the address does not fit.
EM_JS(void, lh_js_beside_page, (const char* file, char* out, int size), {
  const url = new URL(UTF8ToString(file), document.baseURI);
  const href = /^https?:$/.test(url.protocol) ? url.href : "";
  stringToUTF8(lengthBytesUTF8(href) < size ? href : "", out, size);
});
// clang-format on

// Everything the page holds while it is open.
struct WebGame {
    WebGame(Library library, const Settings& settings)
        : stores(storage, std::cerr),
          sound(library.sounds()),
          adverts(clock, adSettings(settings)),
          services{stores, sound, browser, events, network, adverts},
          game(std::move(library), clock, services, settings),
          page(game.stage(), clock, events) {
        page.setOverlay(&adverts);
        // Leaving with the back key is the exit dialog's yes: every level that exists is saved.
        page.onClose([this] { game.shell().saveIfPlaying(); });
    }

    static SimulatedAdsSettings adSettings(const Settings& s) {
        SimulatedAdsSettings a;
        a.enabled = s.simulatedAds;
        a.loadDelayMs = s.adLoadMs;
        return a;
    }

    // The page's own loading screen has shown the download's real progress; the game's loader,
    // which stands for a download and lasts a few seconds, is played through at once, up to
    // the title or to the advert it brings up (which then shows as the first frame).
    void passLoader() {
        constexpr std::int64_t kMostMs = 8000;
        const std::int64_t frameMs = Scheduler::frameTime(1);
        for (std::int64_t ms = 0; ms < kMostMs; ms += frameMs) {
            if (!game.shell().onScreen(Screen::Loader) || adverts.fullScreen() != SimulatedAds::FullScreen::None) break;
            clock.advance(frameMs);
        }
    }

    nlohmann::json dump() {
        runner::DeviceDump device{stores};
        device.ended = events.ended();
        for (const auto& url : browser.opened()) device.opened.push_back(url);
        device.sounds = static_cast<std::size_t>(sound.played());
        device.ads = {{"banners", adverts.bannersOnShow()},
                      {"full_screen", fullScreenName(adverts.fullScreen())},
                      {"seconds_left", adverts.secondsLeft()}};
        nlohmann::json state = runner::dumpGame(game, device);
        state["storage"] = stores.storageWorks();
        return state;
    }

    Scheduler clock;
    web::PageLocalStorage storage;
    web::LocalStorageProvider stores;
    web::WebSound sound;
    web::WebBrowser browser;
    web::WebAppEvents events;
    web::WebNetwork network;
    SimulatedAds adverts;
    Services services;
    Game game;
    web::WebPage page;
};

WebGame* theGame = nullptr;
std::string answer;  // what the last query gave the page, kept until the next one

}  // namespace

// ---- for tests and the benchmark (the page offers them as window.lanternhall with ?test)
extern "C" {
// The runner's dump of the game's state, as JSON.
EMSCRIPTEN_KEEPALIVE const char* lh_web_dump() {
    answer = theGame ? theGame->dump().dump() : "null";
    return answer.c_str();
}
// A clip by its path: where tap-clip would point at it and what it shows, or why not.
EMSCRIPTEN_KEEPALIVE const char* lh_web_clip(const char* path) {
    nlohmann::json out;
    std::string why;
    if (!theGame) {
        out = {{"error", "the game has not started"}};
    } else if (ClipPtr clip = runner::findClip(theGame->game.shell(), path, why)) {
        auto centre = runner::clipCentre(theGame->game.shell(), path, why);
        out = {{"centre", centre ? nlohmann::json{{"x", centre->x}, {"y", centre->y}} : nlohmann::json(nullptr)},
               {"visible", runner::shownOnScreen(clip)},
               {"label", clip->currentLabel()},
               {"frame", clip->currentFrame()},
               {"x", clip->x()},
               {"y", clip->y()},
               {"text", clip->text() ? nlohmann::json(*clip->text()) : nlohmann::json(nullptr)}};
    } else {
        out = {{"error", why}};
    }
    answer = out.dump();
    return answer.c_str();
}
// Another tab plays the game from now on: every level that exists is saved first. 1 when every
// store then holds what the page's storage holds (0 when a save did not go through, as when
// the other tab had saved already, having taken the game from this one while it was asleep).
EMSCRIPTEN_KEEPALIVE int lh_web_hand_over() {
    if (!theGame) return 0;
    theGame->game.shell().saveIfPlaying();
    for (const LevelEntry& level : theGame->game.shell().levels())
        if (!theGame->stores.open(level.storeName)->onDisk()) return 0;
    return 1;
}
// The game ends here and now (its page tells the player where it went on).
EMSCRIPTEN_KEEPALIVE void lh_web_end() {
    if (!theGame) return;
    theGame->events.exit();
    theGame->page.end();
}
// Draws the stage as it is now `times` times over; the milliseconds each took on average.
EMSCRIPTEN_KEEPALIVE double lh_web_draw_repeatedly(int times) {
    return theGame ? theGame->page.drawRepeatedly(times) : -1;
}
}

// The game's own pages (the walkthroughs) are served beside the game and kept for offline
// play with the rest of it: the hint button opens them, at the player's next step, unless
// the host's settings name other addresses.
void ownPagesBesidePage(Settings& settings) {
    char url[2048] = {};
    lh_js_beside_page("./", url, sizeof url);
    settings.ownPages = url;
}

int main() {
    Settings settings;
    const char* settingsFile = "/settings.conf";
    if (std::filesystem::exists(settingsFile)) {
        std::vector<SettingsProblem> problems;
        settings = loadSettings(settingsFile, problems, gameLevels());
        for (auto& p : problems) std::cerr << "lanternhall: " << p.describe("settings.conf") << "\n";
    }
    ownPagesBesidePage(settings);
    Library library;
    try {
        library = loadArt(defaultAssetDir());
    } catch (const art::ArtError& e) {
        std::string why = std::string("the art cannot be read: ") + e.what();
        std::cerr << "lanternhall: " << why << "\n";
        lh_js_fatal(why.c_str());
        return 1;
    }
    if (auto problems = art::validate(library, gameArtNeeds()); !problems.empty()) {
        std::cerr << "lanternhall: the art lacks what the game needs:\n";
        for (auto& p : problems) std::cerr << "  " << p << "\n";
        lh_js_fatal("the art lacks what the game needs (the console lists it)");
        return 1;
    }
    if (!settings.simulatedAds) wordUnlockingWithoutVideo(library);
    // The game lives as long as the page: main returns, the page's frames go on.
    theGame = new WebGame(std::move(library), settings);
    theGame->game.start();
    theGame->passLoader();
    theGame->page.start();
    return 0;
}
