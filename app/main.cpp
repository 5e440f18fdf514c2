// lanternhall: the game in a window, or headless from a script.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "runner/runner.h"

#ifdef LH_HAVE_DESKTOP
#include "desktop.h"
#endif

#ifndef LH_VERSION
#define LH_VERSION "0.1.0"
#endif

namespace {

const char* kUsage =
    "Usage: lanternhall [options]\n"
    "  --fullscreen          start full screen\n"
    "  --data-dir DIR        keep saved games in DIR\n"
    "  --settings FILE       read settings (web addresses, advert units) from FILE\n"
    "  --headless            run without a window (needs --script)\n"
    "  --script FILE         play the commands of FILE (see the README)\n"
    "  --screenshot OUT.png  after the script, save a picture of the stage\n"
    "  --help                show this and stop\n"
    "  --version             show the version and stop\n";

struct Options {
    bool fullscreen = false, headless = false, help = false, version = false;
    std::string dataDir, settings, script, screenshot;
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--settings") { if (!value(o.settings)) return false; }
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::cerr << "lanternhall: " << error << "\n" << kUsage;
        return 2;
    }
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    if (o.version) {
        std::cout << "lanternhall " << LH_VERSION << "\n";
        return 0;
    }
    if (o.headless || !o.script.empty()) {
        if (o.script.empty()) {
            std::cerr << "lanternhall: --headless needs --script FILE\n";
            return 2;
        }
        lh::runner::Screenshot shot;
#ifdef LH_HAVE_DESKTOP
        shot = lh::saveScreenshot;
#endif
        return lh::runner::runScriptFile(o.script, o.dataDir, o.settings, o.screenshot, shot, std::cout, std::cerr);
    }
#ifdef LH_HAVE_DESKTOP
    return lh::runDesktop({o.fullscreen, o.dataDir, o.settings});
#else
    std::cerr << "lanternhall: this build has no window; use --headless --script FILE\n";
    return 2;
#endif
}
