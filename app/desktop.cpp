#include "desktop.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/art_needs.h"
#include "app/asset_dir.h"
#include "app/data_folder_lock.h"
#include "app/display_check.h"
#include "app/game.h"
#include "app/device_words.h"
#include "app/save_folder.h"
#include "app/settings_files.h"
#include "app/window_icon.h"
#include "assets/art_format.h"
#include "platform/draw_list.h"
#include "platform/file_store.h"
#include "platform/sdl/graphics_device.h"
#include "platform/sdl/png.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_app_events.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/simulated_ads.h"
#include "platform/sdl/software_picture.h"
#include "platform/sdl/system_network.h"
#include "shell/settings.h"
#include "own_pages.h"

namespace lh {

namespace {

// The system browser, remembering what it opened.
class DesktopBrowser : public Browser {
public:
    DesktopBrowser(std::vector<std::filesystem::path> pageFolders, std::filesystem::path redirectFolder)
        : browser_(std::move(pageFolders), std::move(redirectFolder)) {}
    bool open(const std::string& url, const std::string& target) override {
        if (!browser_.open(url, target)) return false;
        opened_.push_back(url);
        return true;
    }
    std::string whyNotOpened() const override { return browser_.whyNotOpened(); }
    void onNotOpened(NotOpened tell) override { browser_.onNotOpened(std::move(tell)); }
    void poll() { browser_.poll(); }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    SdlBrowser browser_;
    std::vector<std::string> opened_;
};

// SDL audio, counting what the game asked to play. The device opens and the sounds are
// decoded once the first frame is on screen (start()), or at the first sound asked for
// before that, so the window shows without waiting for the audio system.
class DesktopSound : public SoundPlayer {
public:
    explicit DesktopSound(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    void start() {
        if (!sound_) sound_.emplace(files_);
    }
    void play(const std::string& name) override {
        ++played_;
        start();
        sound_->play(name);
    }
    void stopAll() override {
        if (sound_) sound_->stopAll();
    }
    int played() const { return played_; }

private:
    std::map<std::string, std::string> files_;
    std::optional<SdlSound> sound_;
    int played_ = 0;
};

// Keeps the state file up to date: rewritten whole (temporary file, then renamed over the
// old one) whenever the state, leaving out the clock, differs from what was written last.
class StateFile {
public:
    explicit StateFile(std::filesystem::path path) : path_(std::move(path)) {}

    void update(nlohmann::json state) {
        nlohmann::json time = state["time"];
        state.erase("time");
        if (written_ && state == last_) return;
        last_ = state;
        state["time"] = time;
        std::filesystem::path temp = path_;
        temp += ".new";
        {
            std::ofstream out(temp, std::ios::trunc);
            out << state.dump() << "\n";
            if (!out) {
                report("cannot write " + temp.string());
                return;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, path_, ec);
        if (ec) {
            report("cannot replace " + path_.string() + ": " + ec.message());
            return;
        }
        written_ = true;
    }

private:
    void report(const std::string& what) {
        if (reported_) return;
        reported_ = true;
        std::cerr << "lanternhall: state file: " << what << "; the game goes on without it\n";
    }

    std::filesystem::path path_;
    nlohmann::json last_;
    bool written_ = false;
    bool reported_ = false;
};

struct DesktopView {
    Game& game;
    const SdlApp& app;
    const SimulatedAds& adverts;
    const DesktopBrowser& browser;
    const DesktopSound& sound;
};

nlohmann::json desktopState(const DesktopView& v, bool ended) {
    GameShell& shell = v.game.shell();
    ClipPtr root = shell.rootClip();
    // A shell dialog is up when it has been moved onto the stage.
    nlohmann::json dialogs = nlohmann::json::object();
    for (const char* name : {"level_ad", "ext_level"})
        if (ClipPtr d = root ? root->child(name) : nullptr) dialogs[name] = d->y() == 0 && d->visible();
    auto level = shell.currentLevel();
    Rect stage = v.app.layout().stage;
    return {
        {"root", root ? nlohmann::json(root->currentLabel()) : nlohmann::json(nullptr)},
        {"input", root && root->inputEnabled()},
        {"ended", ended},
        // In window pixels: where a test clicks to reach a point of the stage.
        {"stage_rect", {std::lround(stage.x), std::lround(stage.y), std::lround(stage.w), std::lround(stage.h)}},
        {"time", v.game.scheduler().now()},
        {"shell", shell.dump()},
        {"dialogs", dialogs},
        {"ads",
         {{"banners", v.adverts.bannersOnShow()},
          {"full_screen", fullScreenName(v.adverts.fullScreen())},
          {"seconds_left", v.adverts.secondsLeft()}}},
        {"screen_saver", SDL_IsScreenSaverEnabled() == SDL_TRUE},
        {"opened", v.browser.opened()},
        {"sounds", v.sound.played()},
        {"level", level ? level->dump() : nlohmann::json(nullptr)},
    };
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

namespace {
// Starts SDL's video and loads the GL library ahead of the window (not where there is no
// graphics device: the window draws in software there); the window opens the same way
// whether this worked or not (and says why when SDL cannot start).
// Where no session bus runs, SDL's video start-up forks a helper to launch one. glibc's
// allocator is safe to use in that child while the art thread allocates; the sanitizers'
// allocator is not (the child waits for ever on a lock the art thread held at the fork), so
// a sanitizer build starts SDL first and reads the art after, on the one thread.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::launch artLaunch = std::launch::deferred;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::launch artLaunch = std::launch::deferred;
#else
constexpr std::launch artLaunch = std::launch::async;
#endif
#else
constexpr std::launch artLaunch = std::launch::async;
#endif

// On X11, SDL's video start opens the input method, which reads the compose table of the
// locale (half a megabyte of key sequences for typing accented letters): the largest part of
// the start, and slower still once a second thread runs (every character read takes a lock).
// The game takes no typed text, so while video starts the table read is an empty one. A table
// the player chose (XCOMPOSEFILE already set) is read as they asked, and the variable is gone
// again before anything the game starts (the browser) could inherit it.
class EmptyComposeTable {
public:
    EmptyComposeTable() : set_(!std::getenv("XCOMPOSEFILE") && ::setenv("XCOMPOSEFILE", "/dev/null", 0) == 0) {}
    ~EmptyComposeTable() { restore(); }
    void restore() {
        if (set_) ::unsetenv("XCOMPOSEFILE");
        set_ = false;
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    bool set_;
};

// The art as read, and what the game needs of it that it lacks.
struct CheckedArt {
    Library library;
    std::vector<art::Problem> problems;
};

CheckedArt readArt() {
    CheckedArt art{loadArt(defaultAssetDir()), {}};
    art.problems = art::validate(art.library, gameArtNeeds());
    wordInstructionsForMouse(art.library);
    return art;
}

void warmUpVideo() {
    // Read when video starts: the same as the window sets (see SdlApp).
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
    // With no display there is nothing to draw on (the game stops, see missingDisplay), and
    // the offscreen driver's graphics library is not worth loading.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && (std::string(video) == "offscreen" || std::string(video) == "dummy")) return;
    // Without a graphics device the window draws in software (see SdlAppOptions).
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!driver && !hasGraphicsDevice()) return;
    if (!driver || std::string(driver).rfind("opengl", 0) == 0) SDL_GL_LoadLibrary(nullptr);
}
}  // namespace

int runDesktop(const DesktopOptions& o) {
    // SDL's own helpers (the session bus among them) are let go once everything has closed.
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    } quit;
    // The art is read and checked on a thread while SDL connects to the display and the
    // window opens, the slow parts of start-up. The environment is changed only while no
    // other thread runs: before the art thread starts and after it ended.
    EmptyComposeTable noCompose;
    std::future<CheckedArt> art = std::async(artLaunch, [] { return readArt(); });
    const std::vector<std::filesystem::path> pageFolders = ownPageFolders();
    StartSettings start = readStartSettings(o.settings, [](const char* name) { return std::getenv(name); }, pageFolders);
    for (const std::string& problem : start.problems) std::cerr << "lanternhall: " << problem << "\n";
    Settings settings = std::move(start.settings);
    settings.ownPages = ownPagesAddress();
    warmUpVideo();

    if (std::string none = missingDisplay(); !none.empty()) {
        reportStartFailure(none);
        return 1;
    }
    std::filesystem::path data = o.dataDir;
    if (data.empty()) {
        const SaveFolder chosen = chooseSaveFolder(saveFolderPlacesNow());
        data = chosen.path;
        if (!chosen.note.empty()) std::cerr << "lanternhall: " << escapedText(chosen.note) << "\n";
    }
    DataFolderLock lock(data);
    if (lock.inUse() || lock.lockFailed()) {
        reportStartFailure(lock.problem());
        return 1;
    }
    Scheduler clock;
    try {
        SdlAppEvents events;
        SdlAppOptions options;
        options.fullscreen = o.fullscreen;
        options.width = o.width;
        options.height = o.height;
        options.icon = render::decodePng({kWindowIconPng, kWindowIconPngSize}, "the window's icon");
        SdlApp app(clock, events, options);

        Library library;
        try {
            CheckedArt checked = art.get();
            noCompose.restore();
            if (!checked.problems.empty()) {
                std::ostringstream list;
                list << "the art lacks what the game needs:";
                for (auto& p : checked.problems) list << "\n  " << escapedText(p.toString());
                reportStartFailure(list.str());
                return 1;
            }
            library = std::move(checked.library);
            if (!settings.simulatedAds) wordUnlockingWithoutVideo(library);
        } catch (const art::ArtError& e) {
            reportStartFailure(std::string("the art cannot be read: ") + escapedText(e.what()));
            return 1;
        }
        FileStoreProvider stores(data);
        DesktopSound sound(library.sounds());
        DesktopBrowser browser(pageFolders, data);
        SystemNetwork network;
        SimulatedAdsSettings adSettings;
        adSettings.enabled = settings.simulatedAds;
        adSettings.loadDelayMs = settings.adLoadMs;
        SimulatedAds adverts(clock, adSettings);
        Services services{stores, sound, browser, events, network, adverts};

        Game game(std::move(library), clock, services, settings);
        app.setStage(game.stage());
        app.setOverlay(&adverts);
        app.watchNetwork(&network);
        // Closing the window is the exit dialog's yes: every level that exists is saved.
        app.onCloseRequest([&game] { game.shell().saveIfPlaying(); });
        std::unique_ptr<StateFile> state;
        DesktopView view{game, app, adverts, browser, sound};
        if (!o.stateFile.empty()) state = std::make_unique<StateFile>(o.stateFile);
        app.onRound([&] {
            browser.poll();
            if (state) state->update(desktopState(view, false));
            // After the first round its frame is on screen.
            sound.start();
        });
        game.start();
        int status = app.run();
        if (state) state->update(desktopState(view, true));
        return status;
    } catch (const std::exception& e) {
        reportStartFailure(e.what());
        return 1;
    }
}

}  // namespace lh
