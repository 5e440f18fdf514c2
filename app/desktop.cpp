#include "desktop.h"

#include <SDL.h>

#include <iostream>
#include <memory>

#include "app/art_needs.h"
#include "app/game.h"
#include "assets/art_format.h"
#include "platform/draw_list.h"
#include "platform/file_store.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_app_events.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/simulated_ads.h"
#include "platform/sdl/software_picture.h"
#include "platform/sdl/system_network.h"
#include "shell/settings.h"

namespace lh {

namespace {

std::filesystem::path userDataDir() {
    // Follows XDG_DATA_HOME; the folder is created.
    char* pref = SDL_GetPrefPath("Lanternhall", "lanternhall");
    if (!pref) return std::filesystem::current_path() / "lanternhall-saves";
    std::filesystem::path p = pref;
    SDL_free(pref);
    return p;
}

}  // namespace

bool saveScreenshot(const Stage& stage, const std::filesystem::path& out, std::string& error) {
    try {
        render::savePicture(out, buildDrawList(stage));
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

int runDesktop(const DesktopOptions& o) {
    Settings settings;
    if (!o.settings.empty()) {
        std::vector<SettingsProblem> problems;
        settings = loadSettings(o.settings, problems);
        for (auto& p : problems) std::cerr << "lanternhall: " << p.describe(o.settings) << "\n";
    }
    Library library;
    try {
        library = loadArt(defaultAssetDir());
    } catch (const art::ArtError& e) {
        std::cerr << "lanternhall: the art cannot be read: " << e.what() << "\n";
        return 1;
    }
    auto problems = art::validate(library, gameArtNeeds());
    if (!problems.empty()) {
        std::cerr << "lanternhall: the art lacks what the game needs:\n";
        for (auto& p : problems) std::cerr << "  " << p << "\n";
        return 1;
    }

    std::filesystem::path data = o.dataDir.empty() ? userDataDir() : std::filesystem::path(o.dataDir);
    Scheduler clock;
    FileStoreProvider stores(data);
    SdlSound sound(library.sounds());
    SdlBrowser browser;
    SdlAppEvents events;
    SystemNetwork network;
    SimulatedAdsSettings adSettings;
    adSettings.enabled = settings.adsEnabled;
    adSettings.loadDelayMs = settings.adLoadMs;
    SimulatedAds adverts(clock, adSettings);
    Services services{stores, sound, browser, events, network, adverts};

    try {
        Game game(std::move(library), clock, services, settings);
        SdlAppOptions options;
        options.fullscreen = o.fullscreen;
        SdlApp app(game.stage(), clock, events, options);
        app.setOverlay(&adverts);
        app.watchNetwork(&network);
        // Closing the window is the exit dialog's yes: every level that exists is saved.
        app.onCloseRequest([&game] {
            MainClass& shell = game.shell();
            if (shell.GAME_MC && shell.GAME_MC->currentLabel() == "a5")
                for (int n = 1; n <= 3; ++n)
                    if (auto level = shell.levelSlot(n)) level->SAVE_FUN();
        });
        game.start();
        return app.run();
    } catch (const std::exception& e) {
        std::cerr << "lanternhall: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace lh
