// A level's play-through cut into the steps a player thinks in: open a close-up and do what
// it asks (a tap, a drop, a puzzle, taking what it gives), each said in the game's own names.
#pragma once

#include <string>
#include <vector>

#include "level_names.h"
#include "played_path.h"

namespace lh::docs {

struct WalkStep {
    int room = 0;            // the room view it is done in (1, 2, ...)
    int closeUp = 0;         // its zoom shot, 0 where none is open
    std::string title;       // what the player looks at: the close-up's title, an item's name
    std::vector<std::string> sentences;  // "Drop the matches on the wall lantern."
    std::size_t through = 0; // the step is done after this line of the path (an index)
    // What the step leaves done, over its lines (after the last step's): the progress flags
    // that became 1, the items taken and the items used up, each in order.
    std::vector<int> flags, taken, usedUp;
};

std::vector<WalkStep> walkSteps(const PlayedPath& path, const LevelData& level, const LevelNames& names,
                                const Library& art);

}  // namespace lh::docs
