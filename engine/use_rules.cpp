/*
 * Turns the level's lists of what each place takes into the reverse: for each item, where it can
 * be used and which flag that sets. Derivation goes through the zoom shots and then the inspect
 * frames; place checks one place's list, and add merges each entry into the item's rule. The first
 * entry for an item fixes its kind, and later ones may only add targets of that kind. Tables that
 * contradict themselves throw, with the level and place in the message. An item that no place
 * takes keeps its default rule.
 */
#include "use_rules.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lh {

namespace {

using Kind = UseRule::Kind;

// One place that takes items: a zoom shot or an inspect frame.
struct Place {
    std::string name;  // "zoom shot 18", "inspect frame 1"
    int at = 0;
    Kind kind = Kind::AtZoomShot;
    // The flag set by the group as a whole; 0 where the place is not a group.
    int allIn = 0;
};

class Derivation {
public:
    // Rules are indexed by item number, so there is one slot more than items and slot 0 is unused.
    // A negative count is treated as 0.
    explicit Derivation(const LevelData& d)
        : d_(d), rules_(static_cast<std::size_t>(std::max(d.itemCount, 0)) + 1),
          firstPlace_(rules_.size()) {}

    // Moves the rules out at the end, so a Derivation is good for one run.
    std::vector<UseRule> run() {
        for (std::size_t n = 1; n < d_.zoomShots.size(); ++n) {
            const zs::ZoomShot& shot = d_.zoomShots[n];
            const Kind kind = shot.allIn ? Kind::Group : Kind::AtZoomShot;
            place({"zoom shot " + std::to_string(n), static_cast<int>(n), kind, shot.allIn}, shot.takes);
        }
        for (std::size_t w = 1; w < d_.inspect.size(); ++w)
            place({"inspect frame " + std::to_string(w), static_cast<int>(w), Kind::InspectWindow},
                  d_.inspect[w].takes);
        // A drop counts only at the target whose zoom shot is open, and no two targets of an
        // item share one, so their order changes nothing in play: they stand in the order of
        // their flags, which is also the order the dependency chart lists those flags in.
        for (UseRule& rule : rules_)
            std::stable_sort(rule.targets.begin(), rule.targets.end(),
                             [](const UseTarget& a, const UseTarget& b) { return a.flag < b.flag; });
        return std::move(rules_);
    }

private:
    [[noreturn]] void fail(const Place& p, const std::string& what) const {
        throw std::invalid_argument("level " + std::to_string(d_.level) + ", " + p.name + ": " + what);
    }

    void place(const Place& p, const std::vector<zs::Take>& takes) {
        if (p.allIn && takes.empty())
            fail(p, "its group sets flag " + std::to_string(p.allIn) + " but it takes no item");
        std::vector<int> group;
        // The flags are gathered before any item is added, because each item of a group is given
        // the whole list: takes with flags 4, 5 and 6 give all three items {4, 5, 6}.
        for (const zs::Take& t : takes) group.push_back(t.flag);
        for (std::size_t i = 0; i < takes.size(); ++i) {
            const zs::Take& t = takes[i];
            const std::string item = "item " + std::to_string(t.item);
            // Must come before add, which uses the item number as an index without checking it.
            if (t.item < 1 || t.item > d_.itemCount)
                fail(p, "takes " + item + ", but the level's items are 1.." + std::to_string(d_.itemCount));
            if (t.flag < 1 || t.flag > d_.flagCount)
                fail(p, item + " sets flag " + std::to_string(t.flag) + ", but the level's flags are 1.." +
                            std::to_string(d_.flagCount));
            // Compares with the earlier entries only, which is enough to find any pair. Without
            // it, a repeated item would reach add and look like a second place.
            for (std::size_t j = 0; j < i; ++j)
                if (takes[j].item == t.item) fail(p, "takes " + item + " twice");
            add(p, t, group, item);
        }
    }

    // An item taken at zoom shots 2 and 7 gets its rule from shot 2 through useAt, and shot 7 then
    // appends a second target. The first place's name is kept for the error messages.
    void add(const Place& p, const zs::Take& t, const std::vector<int>& group, const std::string& item) {
        UseRule& rule = rules_[static_cast<std::size_t>(t.item)];
        const UseTarget target{.flag = t.flag, .at = p.at, .label = t.label, .done = p.allIn};
        if (rule.kind == Kind::None) {
            firstPlace_[static_cast<std::size_t>(t.item)] = p.name;
            if (p.kind == Kind::Group) rule = useInGroup(target, group);
            else if (p.kind == Kind::InspectWindow) rule = useInInspectWindow(target);
            else rule = useAt(target);
            return;
        }
        const std::string& first = firstPlace_[static_cast<std::size_t>(t.item)];
        // Tested before the kinds are compared, because two groups have equal kinds and would
        // otherwise pass as a second target.
        if (rule.kind == Kind::Group || p.kind == Kind::Group)
            fail(p, item + " is taken here and at " + first + ", one of them a group: an item of a group is "
                    "taken nowhere else");
        if (rule.kind != p.kind)
            fail(p, item + " is taken here and at " + first + ": an item is dropped on zoom shots or on the "
                    "inspect window, not both");
        rule.targets.push_back(target);
    }

    // Held by reference, so the level data must outlive the Derivation; useRulesOf uses it up
    // within one expression.
    const LevelData& d_;
    // Must stay declared before firstPlace_, whose initializer takes its size from this list.
    std::vector<UseRule> rules_;
    std::vector<std::string> firstPlace_;  // where each item is first taken
};

}  // namespace

std::vector<UseRule> useRulesOf(const LevelData& data) { return Derivation(data).run(); }

}  // namespace lh
