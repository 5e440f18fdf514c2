// A level's puzzle dependency chart read from its tables: zoom shots, progress flags and items
// as nodes, "needs" as arrows (an arrow points from what is needed to what needs it), each
// room view a column. A play-through, when given, is marked on it in the order it goes.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/level_data.h"
#include "tools/walkthroughs/level_names.h"
#include "tools/walkthroughs/played_path.h"

namespace lh::docs {

struct ChartNode {
    std::string id;      // "z18", "f1", "i1", "out"
    std::string label;
    int column = 0;      // room view 1 to 3; 0 for the inventory's close-ups
    enum class Kind { CloseUp, Flag, Item, Exit } kind = Kind::Flag;
    std::string tooltip;
};

struct DependencyChart {
    std::vector<ChartNode> nodes;                         // in table order
    std::set<std::pair<std::string, std::string>> edges;  // (needed, needing)
    std::vector<std::string> path;                        // marked nodes, in the order played
};

DependencyChart chartOf(const LevelData& level, const LevelNames& names);
// Marks the nodes a play-through reaches, in the order it reaches them.
void markPath(DependencyChart& chart, const PlayedPath& path);
std::string dot(const DependencyChart& chart, const std::string& title);

}  // namespace lh::docs
