// Finding the name someone probably meant: used for "did you mean" hints in art messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lh::art {

// Levenshtein distance, comparing letters without regard to case.
int editDistance(std::string_view a, std::string_view b);

// The candidate closest to `wanted`, or empty when none is near. A candidate is near when it
// differs only by case, or by at most two edits and by fewer edits than the shorter name has
// letters (so "a1" is not offered for "b2"). Case-only matches win, then fewer edits, then
// the first in the list. `wanted` itself is never offered.
std::string nearestName(std::string_view wanted, const std::vector<std::string>& candidates);

}  // namespace lh::art
