// Each item's use rule, derived from the places that take it: the `takes` of the zoom shots
// and of the inspect window's frames (zoomshots/records.h, engine/level_data.h).
#pragma once

#include <vector>

#include "level_data.h"

namespace lh {

// useRules for `data`, indexed by item ([0] unused): an item no place takes is used nowhere;
// one taken at zoom shots has a target at each, in the order of the flags they set; one
// of a group (a zoom shot's `allIn`) has its one target there, with the group's flags; one
// taken on inspect frames has a target at each frame.
//
// Throws std::invalid_argument naming the level, the place and the item where the takes
// cannot make a rule: an item or flag outside the level's, an item taken twice at one
// place, an item of a group taken anywhere else, an item taken both at zoom shots and on
// the inspect window, or a group flag where nothing is taken.
std::vector<UseRule> useRulesOf(const LevelData& data);

}  // namespace lh
