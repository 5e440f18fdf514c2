// lanternhall: the game in a window, or headless from a script. Built again as
// lanternhall-headless, the developers' program (not installed), which has no window and
// holds the monkey and the explorer besides.
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "asset_dir.h"
#include "level_list.h"
#include "levels/registry.h"
#include "runner/runner.h"

#ifdef LH_HAVE_DEVTOOLS
#include "explorer/command.h"
#include "monkey/monkey.h"
#endif

#ifdef LH_HAVE_DESKTOP
#include "desktop.h"
#include "display_check.h"
#endif

#ifndef LH_VERSION
#define LH_VERSION "0.1.0"
#endif

namespace {

// Adjacent strings join into one literal, so the preprocessor can leave the developers' lines out
// of the middle. Printed for --help, and on the error stream after a bad command line.
const char* kUsage =
    "Usage: lanternhall [options]\n"
    "  --fullscreen          start full screen\n"
    "  --assets DIR          read the art and sounds from DIR (holding art/ and sounds/)\n"
    "  --data-dir DIR        keep saved games in DIR\n"
    "  --settings FILE       read settings (web addresses, adverts, sound) from FILE; the window reads\n"
    "                        lanternhall/settings.conf in $XDG_CONFIG_DIRS (/etc/xdg) and\n"
    "                        $XDG_CONFIG_HOME (~/.config) first, FILE last\n"
    "  --window-size WxH     open the window at that size (default 800x480)\n"
    "  --state-file FILE     keep the game's state as JSON in FILE while the window is open\n"
    "  --headless            run without a window (needs --script)\n"
    "  --script FILE         play the commands of FILE (see the README)\n"
    "  --screenshot OUT.png  after the script, save a picture of the stage\n"
#ifdef LH_HAVE_DEVTOOLS
    "  --monkey SEED         play random input from SEED and check the game's rules (headless)\n"
    "  --events N            how many monkey events to play (default 1000)\n"
    "  --explore LEVEL       search every state of LEVEL for dead ends (headless; see the README)\n"
    "  --depth N, --seconds S, --every-frame, --every-step, --out DIR, --answers FILE, --from SCRIPT\n"
    "                        bounds and files of --explore\n"
    "  --jobs N              processes the explorer runs at once (default: LH_JOBS, else the cores\n"
    "                        this process may use)\n"
    "  --mix NAME            the monkey's input: roam (default), play (from saved games along each\n"
    "                        level's walkthrough) or transitions (keys, background, network and\n"
    "                        adverts just after taps)\n"
#endif
    "  --list-levels         print the game's levels, one a line: number, art file, walkthrough page\n"
    "  --help                show this and stop\n"
    "  --version             show the version and stop\n"
    "The README (/usr/share/doc/lanternhall/README.md where the package installed it) and the\n"
    "man page, lanternhall(6), say more.\n";

// What the command line asked for. An empty string stands for an option that was not given, and
// main picks the mode by testing for it, so --script "" counts as no script.
struct Options {
    bool fullscreen = false, headless = false, help = false, version = false, listLevels = false;
    std::string assets, dataDir, settings, script, screenshot, stateFile, windowSize;
    int width = 800, height = 480;
#ifdef LH_HAVE_DEVTOOLS
    std::string monkey, events, mix;
    lh::explore::CommandOptions explore;
#endif
};

// The developers' options, which only lanternhall-headless takes.
bool developersOption(const std::string& a) {
    // With LH_HAVE_DEVTOOLS, parse matches each of these names before it asks here, so the list
    // matters to builds without it. A new developers' option belongs both here and in parse, or
    // those builds call it unknown instead of naming the program that has it.
    for (const char* name : {"--monkey", "--events", "--mix", "--explore", "--depth", "--seconds", "--out", "--answers",
                             "--from", "--jobs", "--every-frame", "--every-step"})
        if (a == name) return true;
    return false;
}

// "WxH" with both sides from 80 to 10000 pixels.
bool parseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x: in 800x480 it stands at index 3, giving 800 and 480. x480 and 800x
    // are refused here for the missing side, and 800x480x2 just below, as its second part holds an
    // x.
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    std::string a = text.substr(0, x), b = text.substr(x + 1);
    // Digits alone leave no sign or space for stoi, and five of them (99999 at most) fit an int,
    // so stoi cannot throw. Leading zeros count: 000800 has six digits and is refused.
    if (a.find_first_not_of("0123456789") != std::string::npos || b.find_first_not_of("0123456789") != std::string::npos ||
        a.size() > 5 || b.size() > 5)
        return false;
    w = std::stoi(a);
    h = std::stoi(b);
    // The lower bounds differ, 80 for the width and 48 for the height: 80x48 passes, 79x48 does
    // not. w and h are overwritten even when this gives false.
    return w >= 80 && w <= 10000 && h >= 48 && h <= 10000;
}

// Reads from left to right, so a repeated option keeps its last value, and stops at the first
// mistake with the message in error. Whether the options given go together is left to main, which
// sees them all.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i onto the argument it takes, so the loop does not read that one as an option. It
        // takes whatever comes next: in --script --headless, the file name becomes --headless and
        // o.headless stays false.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // The braces round each inner if below matter: without them the next else would belong to
        // the test of value, not to this chain.
        if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--list-levels") o.listLevels = true;
        else if (a == "--assets") { if (!value(o.assets)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--settings") { if (!value(o.settings)) return false; }
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--state-file") { if (!value(o.stateFile)) return false; }
#ifdef LH_HAVE_DEVTOOLS
        else if (a == "--monkey") { if (!value(o.monkey)) return false; }
        else if (a == "--events") { if (!value(o.events)) return false; }
        else if (a == "--explore") { if (!value(o.explore.level)) return false; }
        else if (a == "--depth") { if (!value(o.explore.depth)) return false; }
        else if (a == "--seconds") { if (!value(o.explore.seconds)) return false; }
        else if (a == "--out") { if (!value(o.explore.out)) return false; }
        else if (a == "--answers") { if (!value(o.explore.answers)) return false; }
        else if (a == "--from") { if (!value(o.explore.from)) return false; }
        else if (a == "--jobs") { if (!value(o.explore.jobs)) return false; }
        else if (a == "--every-frame") o.explore.everyFrame = true;
        else if (a == "--every-step") o.explore.everyStep = true;
        else if (a == "--mix") { if (!value(o.mix)) return false; }
#endif
        else if (a == "--window-size") {
            // The text is kept beside the two numbers so that main can tell the option was given,
            // even when the size equals the default.
            if (!value(o.windowSize)) return false;
            if (!parseSize(o.windowSize, o.width, o.height)) {
                error = "--window-size '" + o.windowSize + "' is not WIDTHxHEIGHT (from 80x48 to 10000x10000)";
                return false;
            }
        }
        else if (developersOption(a)) {
            error = a + " is for developers: the monkey and the explorer are the program lanternhall-headless "
                        "of a build folder, which is not installed";
            return false;
        }
        else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

#ifdef LH_HAVE_DEVTOOLS
bool wholeNumber(const std::string& text, long long lo, long long hi, long long& into) {
    // Eighteen digits stay below the top of long long (about 9.2e18), so stoll cannot overflow.
    // Empty text, a sign or a space is refused before it is called. into is written even when the
    // range test then fails.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    into = std::stoll(text);
    return into >= lo && into <= hi;
}

int runMonkey(const Options& o) {
    long long seed = 0, events = 1000;
    // The digit limit in wholeNumber is tighter than this upper bound: 1LL << 62 has 19 digits, so
    // the largest seed taken is 999999999999999999.
    if (!wholeNumber(o.monkey, 0, (1LL << 62), seed)) {
        std::cerr << "lanternhall: --monkey '" << o.monkey << "' is not a seed (a whole number)\n";
        return 2;
    }
    if (!o.events.empty() && !wholeNumber(o.events, 1, 1000000000, events)) {
        std::cerr << "lanternhall: --events '" << o.events << "' is not a number of events from 1 up\n";
        return 2;
    }
    lh::monkey::Mix mix = lh::monkey::Mix::Roam;
    if (!o.mix.empty() && !lh::monkey::parseMix(o.mix, mix)) {
        std::cerr << "lanternhall: --mix '" << o.mix << "' is not a mix (roam, play or transitions)\n";
        return 2;
    }
    lh::monkey::Result r = lh::monkey::run({.seed = static_cast<std::uint64_t>(seed),
                                            .events = static_cast<long>(events),
                                            .mix = mix,
                                            .dataDir = o.dataDir},
                                           std::cerr);
    // std::hex stays set on the stream until it is changed, so std::dec puts it back after the
    // hash.
    std::cout << "monkey seed " << seed << " (" << lh::monkey::mixName(mix) << "): " << r.events << " events, "
              << r.restarts << " restarts, " << r.levelsCompleted << " levels completed, state hash " << std::hex
              << r.stateHash << std::dec << ": " << (r.ok ? "all rules held" : r.problem) << "\n";
    return r.ok ? 0 : 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::cerr << "lanternhall: " << error << "\n" << kUsage;
        return 2;
    }
    // Help, the version and the level list are answered before the search for the art, so they
    // work without it. When several are given, the first in this order wins.
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    if (o.version) {
        std::cout << "lanternhall " << LH_VERSION << "\n";
        return 0;
    }
    if (o.listLevels) {
        try {
            // printLevelList throws before it writes, so on an error standard output holds nothing
            // that a script could take for a list.
            lh::printLevelList(lh::gameLevels(), std::cout);
        } catch (const std::invalid_argument& e) {
            std::cerr << "lanternhall: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
#ifdef LH_HAVE_DEVTOOLS
    if (!o.mix.empty() && o.monkey.empty()) {
        std::cerr << "lanternhall: --mix is for the monkey (--monkey SEED)\n";
        return 2;
    }
#endif
    lh::AssetDirFound art = lh::findAssetDir(lh::programAssetSearch(o.assets));
    if (art.dir.empty()) {
#ifdef LH_HAVE_DESKTOP
        // Started for the window (from a menu, say), the player sees it in a message box too.
        const bool forWindow = !o.headless && o.script.empty();
        if (forWindow) {
            lh::reportStartFailure(art.error);
            return 2;
        }
#endif
        std::cerr << "lanternhall: " << art.error << "\n";
        return 2;
    }
    // Has to come before anything that makes a game, since defaultAssetDir gives the folder found
    // at start.
    lh::useAssetDir(art.dir);
#ifdef LH_HAVE_DEVTOOLS
    // The monkey is looked at before the explorer, and both before the script, so a command line
    // naming several runs the first of them. Neither needs --headless.
    if (!o.monkey.empty()) return runMonkey(o);
    if (!o.explore.level.empty()) return lh::explore::runCommand(o.explore, std::cout, std::cerr);
#endif
    // --script alone is enough to run without a window; --headless alone is an error.
    if (o.headless || !o.script.empty()) {
        if (o.script.empty()) {
            std::cerr << "lanternhall: --headless needs --script FILE\n";
            return 2;
        }
        for (auto [given, name] : {std::pair{o.fullscreen, "--fullscreen"}, std::pair{!o.windowSize.empty(), "--window-size"},
                                   std::pair{!o.stateFile.empty(), "--state-file"}})
            if (given) {
                std::cerr << "lanternhall: " << name << " is for the window and does nothing with a script "
                          << "(the script's 'dump' line prints the state)\n";
                return 2;
            }
        lh::runner::Screenshot shot;
#ifdef LH_HAVE_DESKTOP
        shot = lh::saveScreenshot;
#endif
        return lh::runner::runScriptFile(o.script, o.dataDir, o.settings, o.screenshot, shot, std::cout, std::cerr);
    }
#ifdef LH_HAVE_DESKTOP
    // The values go by position, so their order must match what runDesktop takes: two of the
    // strings, or width and height, could trade places without a compile error.
    return lh::runDesktop({o.fullscreen, o.dataDir, o.settings, o.stateFile, o.width, o.height});
#else
    std::cerr << "lanternhall: this build has no window; use --headless --script FILE\n";
    return 2;
#endif
}
