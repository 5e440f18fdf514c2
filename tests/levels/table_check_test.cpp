// Every level's tables checked against themselves: the progress flags form a closed chain
// (each flag something reads is set somewhere, none is declared for nothing), each item is
// handed out once and has a use, and each record sits at its own number. A row typed with
// the wrong number, or a flag left behind by an edit, shows here before anyone plays it.
//
// The same check runs over the engine tests' small level, which uses every shape and rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/level_entry.h"
#include "levels/registry.h"
#include "tests/engine/test_level.h"
#include "zoomshots/puzzles.h"

namespace lh::test {
namespace {

using K = zs::LabelAction::Kind;
using Places = std::map<int, std::vector<std::string>>;  // number -> where it stands

// What a level's tables do with its flags and items, each entry with the place it comes from.
struct Uses {
    // A number gets a key only when some place is recorded for it, so count() on these maps
    // answers whether it is used at all. Numbers out of range are recorded here as well as in
    // outOfRange.
    Places flagReads, flagSets;
    Places itemsGiven, itemsUsed;
    std::vector<std::string> outOfRange;
};

// Goes once through a level's tables and sorts each number it meets into a read, a set, a hand-out
// or a use. It keeps a reference to the tables, so they must outlive it, and walk() adds to the
// same lists, so a second call would record places twice.
class Walker {
public:
    explicit Walker(const LevelData& d) : d_(d) {}

    Uses walk() {
        // Place 0 is the unused placeholder in the zoom shots, inspect frames and use rules, so
        // these walks start at 1.
        for (std::size_t n = 1; n < d_.zoomShots.size(); ++n) zoomShot(d_.zoomShots[n], "zoom shot " + std::to_string(n));
        for (std::size_t w = 1; w < d_.inspect.size(); ++w) {
            const std::string where = "inspect frame " + std::to_string(w);
            if (d_.inspect[w].item) use(d_.inspect[w].item, where + " shows it");
            actions(d_.inspect[w].actions, where);
        }
        for (std::size_t k = 1; k < d_.useRules.size(); ++k) useRule(static_cast<int>(k), d_.useRules[k]);
        for (int n = 1; n < static_cast<int>(d_.zoomShots.size()); ++n)
            for (const FlagRef& ref : completionOf(d_, n)) {
                // A completion flag counts as read, so something must set it. A completion item is
                // only checked for range, since waiting for an item neither hands it out nor uses
                // it.
                const std::string where = "completion of " + std::to_string(n);
                if (ref.kind == FlagRef::Kind::Flag) read(ref.n, where);
                else itemInRange(ref.n, where);
            }
        for (std::size_t r = 0; r < d_.rooms.size(); ++r)
            for (int k : d_.rooms[r].looseItems) give(k, "room view " + std::to_string(r + 1) + " (loose)");
        return uses_;
    }

private:
    // Notes the bad number and carries on, so one run reports all of them instead of stopping at
    // the first.
    void flagInRange(int f, const std::string& where) {
        if (f < 1 || f > d_.flagCount) uses_.outOfRange.push_back(where + ": flag " + std::to_string(f));
    }
    void itemInRange(int k, const std::string& where) {
        if (k < 1 || k > d_.itemCount) uses_.outOfRange.push_back(where + ": item " + std::to_string(k));
    }
    void read(int f, const std::string& where) {
        flagInRange(f, where);
        uses_.flagReads[f].push_back(where);
    }
    void set(int f, const std::string& where) {
        flagInRange(f, where);
        uses_.flagSets[f].push_back(where);
    }
    // Handed out by a place: labels of one zoom shot that wire the same pick-up picture (the
    // settled label and a later look at it) hand it out once.
    void give(int k, const std::string& where) {
        itemInRange(k, where);
        auto& places = uses_.itemsGiven[k];
        // Compares the place's text. Labels a3 and a4 of zoom shot 5 both pass "zoom shot 5" and
        // leave one entry; a second zoom shot giving the same item leaves two, and the hand-out
        // check fails.
        if (std::find(places.begin(), places.end(), where) == places.end()) places.push_back(where);
    }
    void use(int k, const std::string& where) {
        itemInRange(k, where);
        uses_.itemsUsed[k].push_back(where);
    }
    // A flag field where 0 means "none".
    void readIfAny(int f, const std::string& where) {
        if (f) read(f, where);
    }

    // Shared by zoom shots and inspect frames. Clues, groups and jumps are read whatever the
    // label's kind.
    void actions(const std::vector<zs::LabelAction>& labels, const std::string& where) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const zs::LabelAction& a = labels[i];
            // Labels are named from a1, so index 0 is reported as a1.
            const std::string at = where + " a" + std::to_string(i + 1);
            for (const auto& c : a.clues) read(c.flag, at + " clue " + c.child);
            for (const auto& g : a.group) read(g.flag, at + " group " + g.child);
            for (const auto& j : a.jumps) read(j.flag, at + " jump");
            // The kind decides what the label's own flag means: Mark, Look and CloseAfter set it,
            // ContinueIf reads it. Settle and Custom hand out items instead, under `where` and not
            // `at`, so that two labels of one zoom shot count as one place.
            switch (a.kind) {
            case K::Mark:
            case K::Look:
            case K::CloseAfter: set(a.flag, at); break;
            case K::ContinueIf: read(a.flag, at); break;
            case K::Settle:
            case K::Custom:
                for (int k : a.items) give(k, where);
                break;
            default: break;
            }
            if (a.extra) {
                use(a.extra->item, at + " settle extra");
                for (int f : a.extra->whenAll) read(f, at + " settle extra");
            }
            // A label's own step is code this walk cannot look into, so the table lists the flags
            // it reads and sets.
            for (int f : a.reads) read(f, at + " (own step)");
            for (int f : a.sets) set(f, at + " (own step)");
        }
    }

    void zoomShot(const zs::ZoomShot& z, const std::string& where) {
        const zs::ClosedView& cv = z.closed;
        readIfAny(cv.secondLook, where + " second look");
        readIfAny(cv.thirdLook, where + " third look");
        for (const auto& g : cv.group) read(g.flag, where + " closed view " + g.child);
        // Pictures in the closed view only show items, so they are checked for range and not
        // counted as hand-outs.
        for (int k : cv.items) itemInRange(k, where + " closed view picture");
        // The door's `done` flag is both read and set by the door itself, while `goal` and `close`
        // need a setter elsewhere in the tables.
        if (cv.door) {
            read(cv.door->goal, where + " door");
            read(cv.door->close, where + " door");
            read(cv.door->done, where + " door");
            set(cv.door->done, where + " door opening");
        }
        if (z.click.tapFlag) set(z.click.tapFlag, where + " tap");
        // The solved flag is recorded even when it is 0, so a puzzle that names none is reported
        // as out of range. A used item of 0 means the puzzle takes none.
        if (z.puzzle) {
            set(z.puzzle->solvedFlag(), where + " puzzle solved");
            for (int g : z.puzzle->gates()) read(g, where + " puzzle gate");
            if (int k = z.puzzle->usedItem()) use(k, where + " puzzle");
        }
        actions(z.labels, where);
    }

    void useRule(int k, const UseRule& rule) {
        const std::string where = "use rule of item " + std::to_string(k);
        if (rule.kind != UseRule::Kind::None) use(k, where);
        // A rule without targets has no bad number, but it is reported through the same list so
        // that the range test fails on it.
        if (rule.kind != UseRule::Kind::None && rule.targets.empty()) uses_.outOfRange.push_back(where + ": no target");
        // A target's `at` is an inspect frame for InspectWindow rules and a zoom shot for the
        // others. The inspect list is one longer than its last valid frame because of place 0.
        const int places = rule.kind == UseRule::Kind::InspectWindow ? static_cast<int>(d_.inspect.size()) - 1 : d_.zoomCount;
        for (const UseTarget& t : rule.targets) {
            set(t.flag, where);
            if (t.at < 1 || t.at > places) uses_.outOfRange.push_back(where + ": target " + std::to_string(t.at));
            if (t.done) set(t.done, where + " (the group complete)");
        }
        for (int f : rule.group) read(f, where + " group");
    }

    const LevelData& d_;
    Uses uses_;
};

std::string list(const std::vector<std::string>& places) {
    std::string out;
    for (const auto& p : places) out += (out.empty() ? "" : "; ") + p;
    return out;
}

struct LevelTables {
    std::string name;
    // A function rather than the tables themselves, so they are built when a test runs and not
    // while the tests are being registered.
    std::function<LevelData()> data;
};

// Every registered level, and the engine tests' level.
std::vector<LevelTables> everyLevel() {
    std::vector<LevelTables> out;
    // The lambda copies the entry, because it is called long after this loop has ended.
    for (const LevelEntry& e : gameLevels())
        out.push_back({"Level" + std::to_string(e.number), [e] { return levelTables(e); }});
    out.push_back({"EngineTestLevel", [] { return levelTables({.number = 1, .tables = testLevelData}); }});
    return out;
}

void PrintTo(const LevelTables& t, std::ostream* out) { *out << t.name; }

class TableCheck : public ::testing::TestWithParam<LevelTables> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() already works
    // in this initialiser. Each test gets its own tables.
    const LevelData d = GetParam().data();
};

TEST_P(TableCheck, EveryRecordSitsAtItsOwnNumber) {
    // Must stop the test on failure: the loop below indexes up to zoomCount.
    ASSERT_EQ(d.zoomShots.size(), static_cast<std::size_t>(d.zoomCount) + 1) << "zoom shots 1.." << d.zoomCount;
    EXPECT_EQ(d.zoomShots[0].n, 0) << "position 0 is the unused placeholder";
    for (int n = 1; n <= d.zoomCount; ++n)
        EXPECT_EQ(d.zoomShots[static_cast<std::size_t>(n)].n, n) << "the record at place " << n;
    EXPECT_EQ(d.useRules.size(), static_cast<std::size_t>(d.itemCount) + 1) << "a use rule for each item";
    // The room views share the zoom shots out in order, with none left over.
    int next = 1;
    // Each view must begin right after the one before, so a gap or an overlap fails. Views of 1 to
    // 9 and 10 to 18 leave `next` at 19, which fits a zoomCount of 18.
    for (const RoomView& r : d.rooms) {
        EXPECT_EQ(r.first, next);
        EXPECT_GE(r.last, r.first);
        next = r.last + 1;
    }
    EXPECT_EQ(next, d.zoomCount + 1);
}

// A zoom shot that hands out items, or the exit door, is done by that; a `doneWhen` flag on
// it would be ignored.
TEST_P(TableCheck, ADoneWhenFlagStandsOnlyWhereNothingElseEndsTheZoomShot) {
    for (int n = 1; n <= d.zoomCount; ++n) {
        const int doneWhen = d.zoomShots[static_cast<std::size_t>(n)].doneWhen;
        if (!doneWhen) continue;
        // The flag takes effect only if it is the whole completion: one entry, of kind Flag, with
        // this number.
        const std::vector<FlagRef> refs = completionOf(d, n);
        EXPECT_TRUE(refs.size() == 1 && refs[0].kind == FlagRef::Kind::Flag && refs[0].n == doneWhen)
            << "zoom shot " << n << " hands out items or is a door, so its doneWhen = " << doneWhen << " is ignored";
    }
}

TEST_P(TableCheck, EveryNumberIsInRange) {
    const Uses u = Walker(d).walk();
    for (const auto& p : u.outOfRange) ADD_FAILURE() << p;
}

TEST_P(TableCheck, EveryFlagReadIsSetAndEveryDeclaredFlagHasAUse) {
    const Uses u = Walker(d).walk();
    // One direction only: a flag that is set but never read passes, both here and in the loop
    // below.
    for (const auto& [f, where] : u.flagReads)
        EXPECT_TRUE(u.flagSets.count(f)) << "flag " << f << " is read (" << list(where) << ") but nothing sets it";
    const std::set<int> reserved(d.reservedFlags.begin(), d.reservedFlags.end());
    for (int f = 1; f <= d.flagCount; ++f) {
        const bool used = u.flagReads.count(f) || u.flagSets.count(f);
        // The message is built only when the check fails, which means the flag is in at least one
        // of the two maps, so the at() calls find it.
        if (reserved.count(f))
            EXPECT_FALSE(used) << "flag " << f << " is marked reserved but "
                               << list(u.flagSets.count(f) ? u.flagSets.at(f) : u.flagReads.at(f)) << " uses it";
        else
            EXPECT_TRUE(used) << "flag " << f << " is declared and nothing reads or sets it";
    }
    // The loop above stops at flagCount and would never meet a reserved number beyond it.
    for (int f : d.reservedFlags) EXPECT_TRUE(f >= 1 && f <= d.flagCount) << "reserved flag " << f;
}

TEST_P(TableCheck, EveryItemIsHandedOutOnceAndUsedSomewhere) {
    const Uses u = Walker(d).walk();
    for (int k = 1; k <= d.itemCount; ++k) {
        auto given = u.itemsGiven.find(k);
        // An item missing from the map counts as 0 places, so both a forgotten item and one handed
        // out twice fail. Uses are only required to exist, so an item may have several.
        EXPECT_EQ(given == u.itemsGiven.end() ? 0u : given->second.size(), 1u)
            << "item " << k << " handed out at: " << (given == u.itemsGiven.end() ? "nowhere" : list(given->second));
        EXPECT_TRUE(u.itemsUsed.count(k)) << "item " << k << " has no use: no rule, puzzle or close-up takes it";
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, TableCheck, ::testing::ValuesIn(everyLevel()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lh::test
