// A level's walkthrough as one static page: plain HTML, one block of CSS, no scripts, each
// room view's steps folded away until the player opens them.
#pragma once

#include <string>
#include <vector>

#include "level_names.h"
#include "walkthrough_steps.h"

namespace lh::docs {

// The picture of step k (from 1) beside the page.
std::string stepPicture(std::size_t k);

std::string walkthroughPage(int level, const LevelNames& names, const std::vector<WalkStep>& steps);

}  // namespace lh::docs
