/*
 * Builds the use rules that say where an item may be dropped, and answers two questions about zoom
 * shots from the level's tables: which room holds one, and which flags mark it done.
 */
#include "level_data.h"

#include <algorithm>

namespace lh {

UseRule noUse() { return {}; }
UseRule useAt(std::vector<UseTarget> targets) { return {UseRule::Kind::AtZoomShot, std::move(targets), {}}; }
// The vector type is spelled out to reach the list overload; bare braces would call this one
// again.
UseRule useAt(UseTarget target) { return useAt(std::vector<UseTarget>{std::move(target)}); }
UseRule useInGroup(UseTarget target, std::vector<int> group) {
    return {UseRule::Kind::Group, {std::move(target)}, std::move(group)};
}
UseRule useInInspectWindow(UseTarget target) { return {UseRule::Kind::InspectWindow, {std::move(target)}, {}}; }

int roomOf(const LevelData& data, int n) {
    for (int r = 0; r < 3; ++r)
        if (n >= data.rooms[r].first && n <= data.rooms[r].last) return r + 1;
    return 0;
}

std::vector<FlagRef> completionOf(const LevelData& data, int n) {
    if (n < 1 || n >= static_cast<int>(data.zoomShots.size())) return {};
    const zs::ZoomShot& shot = data.zoomShots[static_cast<std::size_t>(n)];
    std::vector<FlagRef> refs;
    // Repeats keep their first place: labels handing out 4, 7, 4 give items 4, 7.
    for (const zs::LabelAction& step : shot.labels)
        for (int k : step.items)
            if (std::find_if(refs.begin(), refs.end(), [k](const FlagRef& r) { return r.n == k; }) == refs.end())
                refs.push_back(itemRef(k));
    if (refs.empty() && shot.closed.door) refs.push_back(flagRef(shot.closed.door->goal));
    if (refs.empty() && shot.doneWhen) refs.push_back(flagRef(shot.doneWhen));
    return refs;
}

}  // namespace lh
