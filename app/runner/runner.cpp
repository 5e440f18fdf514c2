/*
 * Carries out parsed script commands on the headless game. Each command goes through Runner::step,
 * which starts the game when the command needs it, drops input once the application has ended, and
 * then acts on the stage, the devices or the clock. Clip paths are looked up when their command
 * runs, so they name what is on the stage at that moment. Checks compare against the live clip or
 * a fresh dump and throw ScriptError on a mismatch. runScriptFile puts a whole run around this and
 * turns failures into exit status 1.
 */
#include "runner.h"

#include <filesystem>

#include <unistd.h>

#include "app/art_needs.h"
#include "assets/art_format.h"
#include "assets/validator.h"
#include "shell/settings.h"
#include "app/own_pages.h"

namespace lh::runner {

namespace {

// Numbers compare by value, so an expected 3 matches 3.0. Other kinds must match in type as well:
// true does not match 1.
bool sameValue(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}

}  // namespace

// One hidden clip on the way up hides everything below it. A null clip would count as shown, so
// callers rule that out first.
bool shownOnScreen(const ClipPtr& c) {
    for (const Clip* p = c.get(); p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

// Walks down from the root clip, one child per name between slashes. An empty name finds nothing,
// so "A//B" and "A/" fail just as a wrong name does. On failure, why gives the part of the path
// that was found and the frame that clip is on.
ClipPtr findClip(GameShell& shell, const std::string& path, std::string& why) {
    ClipPtr cur = shell.rootClip();
    if (!cur) {
        why = "no root clip yet for '" + path + "'";
        return nullptr;
    }
    std::string walked;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        ClipPtr next = name.empty() ? nullptr : cur->child(name);
        if (!next) {
            why = "clip path '" + path + "': no '" + name + "' in " +
                  (walked.empty() ? std::string("the root clip") : "'" + walked + "'") + " (on its frame " +
                  std::to_string(cur->currentFrame()) + ")";
            return nullptr;
        }
        walked += (walked.empty() ? "" : "/") + name;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

// Turns a failed lookup into a ScriptError carrying the command's line, so the caller always gets
// a clip.
ClipPtr Runner::resolve(const Command& c, const std::string& path) const {
    std::string why;
    ClipPtr clip = findClip(g_.game.shell(), path, why);
    if (!clip) throw ScriptError(c.line, why);
    return clip;
}

std::optional<Point> clipCentre(GameShell& shell, const std::string& path, std::string& why) {
    ClipPtr clip = findClip(shell, path, why);
    if (!clip) return std::nullopt;
    Rect b = clip->stageBounds();
    // Bounds alone are not enough: a hidden clip may still have some, and a visible one with empty
    // bounds has no place to point at.
    if (!shownOnScreen(clip) || b.empty()) {
        why = "clip '" + path + "' shows nothing to point at";
        return std::nullopt;
    }
    return b.centre();
}

Point Runner::centreOf(const Command& c, const std::string& path) const {
    std::string why;
    auto centre = clipCentre(g_.game.shell(), path, why);
    if (!centre) throw ScriptError(c.line, why);
    return *centre;
}

// Moves the virtual clock just as far as the next frame is due, so a drag is spread over frames.
void Runner::nextFrame() {
    Scheduler& s = g_.game.scheduler();
    s.runUntil(s.nextFrameAt());
}

void Runner::ensureStarted() {
    if (started_) return;
    // Set before the start, so the game is started at most once, even if start() throws.
    started_ = true;
    g_.game.start();
}

void Runner::run(const std::vector<Command>& commands) {
    for (const Command& c : commands) step(c);
}

void Runner::step(const Command& c) {
    Headless& d = g_.device;
    Stage& stage = g_.game.stage();
    // Conditions leave the game waiting, so a script can switch the network off first and have the
    // game start without it. Any other command, even a dump, starts it.
    if (!c.setsConditions()) ensureStarted();
    // The application is over: nothing acts on it and its clock stands still.
    if (d.app.ended() && (c.isInput() || c.op == Op::Wait)) return;

    switch (c.op) {
    case Op::Tap:
        // Press and release come at the same virtual time; no frame runs between them.
        stage.pointerDown({c.x, c.y});
        stage.pointerUp({c.x, c.y});
        break;
    case Op::Press: stage.pointerDown({c.x, c.y}); break;
    case Op::Move: stage.pointerMove({c.x, c.y}); break;
    case Op::Release: stage.pointerUp({c.x, c.y}); break;
    case Op::TapClip: {
        Point p = centreOf(c, c.path);
        stage.pointerDown(p);
        stage.pointerUp(p);
        break;
    }
    case Op::PressClip: stage.pointerDown(centreOf(c, c.path)); break;
    case Op::MoveClip: stage.pointerMove(centreOf(c, c.path)); break;
    case Op::ReleaseClip: stage.pointerUp(centreOf(c, c.path)); break;
    case Op::DragClip: {
        // Both ends are worked out before the press, because the press and the frames that follow
        // may move the clips.
        Point from = centreOf(c, c.path);
        Point to = centreOf(c, c.path2);
        stage.pointerDown(from);
        const int steps = 10;
        // One move per frame: from x 100 to x 200 the pointer goes to 110, 120 and so on, and is
        // at 200 on the tenth. The release comes one frame later, so the game has a frame with the
        // pointer at its goal.
        for (int i = 1; i <= steps; ++i) {
            nextFrame();
            stage.pointerMove({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        }
        nextFrame();
        stage.pointerUp(to);
        break;
    }
    case Op::Key:
        // The parser lets through only back, menu and search, so the last case needs no test.
        d.app.pressKey(c.word == "back" ? DeviceKey::Back : c.word == "menu" ? DeviceKey::Menu : DeviceKey::Search);
        break;
    case Op::Deactivate: d.app.deactivate(); break;
    case Op::Activate:
        d.app.activate();
        d.app.stageActivate();
        break;
    case Op::Network:
        d.setOnline(c.word == "on");
        break;
    case Op::AdsAvailable: d.ads.setAvailable(c.word == "on"); break;
    case Op::AdsSupported: d.ads.setNetworkSupported(c.word == "on"); break;
    case Op::AdsLoads:
        d.ads.setLoadMode(c.word == "ok" ? AdLoadMode::Ok : c.word == "fail" ? AdLoadMode::Fail : AdLoadMode::Pending);
        break;
    case Op::AdsComplete: d.ads.completePending(); break;
    case Op::AdsDismiss: d.ads.dismiss(); break;
    case Op::Wait: g_.game.scheduler().advance(c.ms); break;
    case Op::Dump: out_ << dumpState(g_).dump() << "\n"; break;
    case Op::Expect: {
        bool found = false;
        nlohmann::json got = lookup(dumpState(g_), c.path, &found);
        // A missing key fails even when the expected value is null; without this check a misspelt
        // key would pass as null.
        if (!found) throw ScriptError(c.line, c.text + ": the state has no '" + c.path + "'");
        if (!sameValue(got, c.value)) throw ScriptError(c.line, c.text + ": found " + got.dump());
        break;
    }
    case Op::ExpectClip: expectClip(c); break;
    }
}

void Runner::expectClip(const Command& c) {
    nlohmann::json got;
    // The one property for which a path that leads nowhere is an answer and not an error, so a
    // script can check that a clip is gone with "exists false". For the others resolve throws.
    if (c.word == "exists") {
        ClipPtr clip;
        try {
            clip = resolve(c, c.path);
        } catch (const ScriptError&) {
        }
        got = clip != nullptr;
    } else {
        ClipPtr clip = resolve(c, c.path);
        if (c.word == "visible") got = shownOnScreen(clip);
        else if (c.word == "label") got = clip->currentLabel();
        else if (c.word == "frame") got = clip->currentFrame();
        else if (c.word == "x") got = clip->x();
        else got = clip->y();
    }
    if (!sameValue(got, c.value)) throw ScriptError(c.line, c.text + ": found " + got.dump());
}

// Parses the whole script before making anything, so a mistake on its last line is reported
// without a game being started. Settings problems are only printed and the run goes on; a script
// that cannot be read, lacking art, a failed check or a failed picture ends it with 1.
int runScriptFile(const std::string& scriptPath, const std::string& dataDir, const std::string& settingsPath,
                  const std::string& screenshotPath, const Screenshot& screenshot, std::ostream& out,
                  std::ostream& err) {
    std::vector<Command> commands;
    try {
        commands = parseScriptFile(scriptPath);
    } catch (const std::runtime_error& e) {
        err << e.what() << "\n";
        return 1;
    }
    Settings settings;
    if (!settingsPath.empty()) {
        std::vector<SettingsProblem> problems;
        settings = loadSettings(settingsPath, problems, gameLevels());
        for (auto& p : problems) err << p.describe(escapedText(settingsPath)) << "\n";
    }
    settings.ownPages = ownPagesAddress();
    std::filesystem::path data = dataDir;
    bool scratch = data.empty();
    // The process number in the name keeps runs going on at the same time out of each other's
    // saves.
    if (scratch) {
        // A scripted run keeps its saves apart from the player's, in a folder of its own.
        data = std::filesystem::temp_directory_path() / ("lanternhall-run-" + std::to_string(::getpid()));
    }
    // Declared ahead of the game, so it is destroyed after it: the folder goes only once the game
    // has let go of it, whichever return is taken. For a folder the caller named, the path here is
    // empty and nothing is removed.
    struct Scratch {
        std::filesystem::path dir;
        ~Scratch() {
            std::error_code ec;
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    } cleanup{scratch ? data : std::filesystem::path{}};
    try {
        HeadlessGame game(data, settings);
        // The same check of the art as the window makes: everything the game reaches for.
        if (auto problems = art::validate(game.game.library(), gameArtNeeds(game.game.shell().levels())); !problems.empty()) {
            err << "the art lacks what the game needs:\n";
            for (const auto& p : problems) err << "  " << escapedText(p.toString()) << "\n";
            return 1;
        }
        Runner runner(game, out);
        try {
            runner.run(commands);
            // A script that is empty or only sets conditions has not started the game yet; this
            // gives the picture a started game.
            runner.ensureStarted();
        } catch (const ScriptError& e) {
            err << escapedText(scriptPath) << ":" << escapedText(e.what()) << "\n";
            return 1;
        } catch (const std::exception& e) {
            err << escapedText(scriptPath) << ": the game stopped: " << escapedText(e.what()) << "\n";
            return 1;
        }
        if (!screenshotPath.empty()) {
            std::string why;
            // Looked at only after the script has run, so a failed check is reported ahead of a
            // picture that cannot be taken.
            if (!screenshot) {
                err << "--screenshot needs a build with SDL\n";
                return 1;
            }
            if (!screenshot(game.game.stage(), screenshotPath, why)) {
                err << screenshotPath << ": " << why << "\n";
                return 1;
            }
        }
    } catch (const art::ArtError& e) {
        err << "art: " << escapedText(e.what()) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace lh::runner
