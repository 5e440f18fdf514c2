// level_walkthrough: a level's walkthrough page from a play-through script that ends on its
// complete page (the shortest one the explorer finds, or a hand-written walkthrough).
//
//   level_walkthrough SCRIPT                 prints the page (index.html)
//   level_walkthrough SCRIPT --cuts DIR      also writes DIR/stepK.txt: the script cut after
//                                            step K, for `lanternhall --headless --script
//                                            DIR/stepK.txt --screenshot stepK.png`
//   level_walkthrough SCRIPT --steps         prints the table of what each step leaves done
//                                            (steps.txt beside the page) instead of the page
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/game.h"
#include "level_names.h"
#include "played_path.h"
#include "walkthrough_page.h"
#include "walkthrough_steps.h"

int main(int argc, char** argv) {
    using namespace lh::docs;
    std::string script, cuts;
    bool stepTable = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--cuts" && i + 1 < argc) cuts = argv[++i];
        else if (a == "--steps") stepTable = true;
        else if (script.empty() && !a.empty() && a[0] != '-') script = a;
        else {
            std::cerr << "usage: level_walkthrough SCRIPT [--cuts DIR] [--steps]\n";
            return 2;
        }
    }
    if (script.empty()) {
        std::cerr << "usage: level_walkthrough SCRIPT [--cuts DIR] [--steps]\n";
        return 2;
    }
    try {
        PlayedPath path = playScript(script);
        if (!path.complete()) {
            std::cerr << script << ": the script does not end on the level's complete page\n";
            return 1;
        }
        const lh::LevelData level = tablesOf(path.level);
        const lh::Library art = lh::loadArt(lh::defaultAssetDir());
        const LevelNames names = readNames(art, level);
        const auto steps = walkSteps(path, level, names, art);
        if (!cuts.empty()) {
            std::filesystem::create_directories(cuts);
            for (std::size_t k = 0; k < steps.size(); ++k) {
                std::ofstream out(std::filesystem::path(cuts) / ("step" + std::to_string(k + 1) + ".txt"));
                out << "# " << script << " cut after step " << k + 1 << ": " << steps[k].title << "\n";
                for (std::size_t i = 0; i <= steps[k].through; ++i) out << path.lines[i].command.text << "\n";
                // Let what the step set going come to rest before the picture.
                out << "wait 1000\n";
                if (!out) {
                    std::cerr << cuts << ": cannot write the cut scripts\n";
                    return 1;
                }
            }
        }
        std::cout << (stepTable ? walkthroughStepTable(path.level, steps, path.complete()) : walkthroughPage(path.level, names, steps));
    } catch (const std::exception& e) {
        std::cerr << "level_walkthrough: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
