#include "level_data.h"

namespace lh {

UseRule noUse() { return {}; }
UseRule ruleP(std::vector<UseTarget> targets) { return {UseRule::Kind::P, std::move(targets), {}}; }
UseRule ruleG(std::vector<UseTarget> targets, std::vector<int> group) {
    return {UseRule::Kind::G, std::move(targets), std::move(group)};
}
UseRule ruleW(std::vector<UseTarget> targets) { return {UseRule::Kind::W, std::move(targets), {}}; }

int roomOf(const LevelData& data, int n) {
    for (int r = 0; r < 3; ++r)
        if (n >= data.rooms[r].first && n <= data.rooms[r].last) return r + 1;
    return 0;
}

}  // namespace lh
