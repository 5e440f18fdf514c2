// level_chart: prints level N's puzzle dependency chart as Graphviz dot, from the level's own
// tables and the names in its art.
//
//   level_chart N [--path SCRIPT]
//
// With --path, the nodes a play-through script reaches are marked on the chart and numbered in
// the order it reaches them (scripts/charts.sh gives it the level's shortest play-through).
#include <iostream>
#include <string>

#include "app/game.h"
#include "dependency_chart.h"

int main(int argc, char** argv) {
    using namespace lh::docs;
    std::string levelArg, script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--path" && i + 1 < argc) script = argv[++i];
        else if (levelArg.empty()) levelArg = a;
        else levelArg = "?";
    }
    std::string numbers;
    bool known = false;
    for (const lh::LevelEntry& level : lh::gameLevels()) {
        numbers += (numbers.empty() ? "" : "|") + std::to_string(level.number);
        known = known || levelArg == std::to_string(level.number);
    }
    if (!known) {
        std::cerr << "usage: level_chart " << numbers << " [--path SCRIPT]\n";
        return 2;
    }
    try {
        const int n = std::stoi(levelArg);
        const lh::LevelData level = tablesOf(n);
        const lh::Library art = lh::loadArt(lh::defaultAssetDir());
        const LevelNames names = readNames(art, level);
        DependencyChart chart = chartOf(level, names);
        if (!script.empty()) {
            PlayedPath path = playScript(script);
            if (path.level != n) {
                std::cerr << script << ": the script plays level " << path.level << ", not level " << n << "\n";
                return 1;
            }
            markPath(chart, path);
        }
        std::string title = "Room " + levelArg + (names.title.empty() ? "" : ": " + names.title);
        std::cout << dot(chart, title);
    } catch (const std::exception& e) {
        std::cerr << "level_chart: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
