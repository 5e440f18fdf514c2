// The sliding block of level 1's lamplighter's tray (zoom shot 10): the player presses the
// block to select it, then holds an arrow; the block slides 5 units a frame (right, down or
// left, never up) until the pointer lets go or it would touch the tray's walls `box`.
// When its catch `hit` touches the hook `g1`, the goal flag is set and, 300 ms later, the
// puzzle clip plays on from its success label.
//
// Art (children of the puzzle clip): `puz` holding the blocks b1.. (each with a child `hit`),
// the arrows r1 (right), r2 (down), r3 (left), the obstacle `box` and the goal `g1`.
// Touching is tested pixel by pixel on what is drawn.
#pragma once

#include <memory>
#include <string>

#include "zoomshots/puzzles.h"

namespace lh {

struct BlockDef {
    int goal = 0;                 // the flag the goal contact sets
    int blocks = 1;               // b1 .. b{blocks}; each stops the others
    std::string success = "a5";   // where the puzzle clip plays on from
    int delayMs = 300;
    double step = 5;              // units a frame
};

std::shared_ptr<zs::Puzzle> blockPuzzle(BlockDef def);

}  // namespace lh
