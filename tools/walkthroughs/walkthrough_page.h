// A level's walkthrough as one static page: plain HTML, one block of CSS and a small script of
// its own, each step folded away until the player opens it; and the table of what each step
// leaves done, which the game's hint button reads to open the page at the player's next step.
#pragma once

#include <string>
#include <vector>

#include "level_names.h"
#include "walkthrough_steps.h"

namespace lh::docs {

// The picture of step k (from 1) beside the page.
std::string stepPicture(std::size_t k);

std::string walkthroughPage(int level, const LevelNames& names, const std::vector<WalkStep>& steps);

// One line a step: "K flags=F,... takes=I,... uses=I,...", or "K complete" for the way out of a
// path that ends on the complete page (engine/hint_steps.h reads it).
std::string walkthroughStepTable(int level, const std::vector<WalkStep>& steps, bool complete);

}  // namespace lh::docs
