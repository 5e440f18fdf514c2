#include "level_data.h"

namespace lh {

UseRule noUse() { return {}; }
UseRule useAt(std::vector<UseTarget> targets) { return {UseRule::Kind::AtZoomShot, std::move(targets), {}}; }
UseRule useInGroup(std::vector<UseTarget> targets, std::vector<int> group) {
    return {UseRule::Kind::Group, std::move(targets), std::move(group)};
}
UseRule useInInspectWindow(std::vector<UseTarget> targets) { return {UseRule::Kind::InspectWindow, std::move(targets), {}}; }

int roomOf(const LevelData& data, int n) {
    for (int r = 0; r < 3; ++r)
        if (n >= data.rooms[r].first && n <= data.rooms[r].last) return r + 1;
    return 0;
}

}  // namespace lh
