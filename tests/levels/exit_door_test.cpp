// The exit door of every level, however its close-up gets shut once the key has turned: by
// itself, early by the down arrow, or by a save and a later continue. The level always ends
// at the open door and the complete page.
#include <algorithm>
#include <ostream>
#include <vector>

#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"
#include "zoomshots/puzzles.h"

namespace lh::test {
namespace {

// Level n's exit door as its tables have it.
struct DoorRow {
    int level = 0;
    int key = 0;               // the door key's item
    int zoom = 0;              // the door's close-up
    int goal = 0, close = 0, done = 0;  // key turned, close-up shut, door swinging
    std::vector<int> before;   // flags the key needs set beforehand: the solve that hands it out
};

DoorRow doorOf(int n) {
    const LevelData d = gameLevelTables(n);
    DoorRow row{.level = n};
    for (const zs::ZoomShot& z : d.zoomShots)
        if (z.closed.door) {
            row.zoom = z.n;
            row.goal = z.closed.door->goal, row.close = z.closed.door->close, row.done = z.closed.door->done;
            for (const zs::Take& t : z.takes)
                if (t.flag == row.goal) row.key = t.item;
        }
    for (const zs::ZoomShot& z : d.zoomShots)
        if (z.puzzle && std::find(z.closed.items.begin(), z.closed.items.end(), row.key) != z.closed.items.end())
            row.before.push_back(z.puzzle->solvedFlag());
    return row;
}

class ExitDoor : public PlayTest, public ::testing::WithParamInterface<int> {
public:
    ExitDoor() : PlayTest(GetParam()) {}

protected:
    const DoorRow d = doorOf(GetParam());

    void grantFlags(const std::vector<int>& flags, std::initializer_list<int> items = {}) {
        for (int f : flags) levelAccess()->setStoredFlag(f, 1);
        grant({}, items);
    }
    // A new game with the key in hand, standing before the door's close-up.
    void atTheLock() {
        newGame();
        grantFlags(d.before, {d.key});
        toRoom(roomOf(level()->tables(), d.zoom));
        open(d.zoom);
        ASSERT_EQ(level()->openShot(), d.zoom);
    }
    void turnKey() {
        dropOn(d.key, d.zoom, 0);
        ASSERT_EQ(flag(d.goal), 1);
        ASSERT_FALSE(inputOn());
    }
    // Shuts the close-up with the down arrow while the key animation runs, as a player can
    // once anything has lifted the input lock.
    void shutEarly() {
        levelAccess()->unlockInput();
        down();
        ASSERT_EQ(level()->openShot(), 0);
    }
    void expectTheDoorSwingsToTheCompletePage() {
        wait(300);
        EXPECT_EQ(flag(d.done), 1) << "the door has started to swing";
        EXPECT_TRUE(shell().lifecycle().levelFinished());
        run("wait 8000\nads dismiss\nwait 3000");
        EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
        EXPECT_TRUE(inputOn());
    }
};

TEST_P(ExitDoor, ShutBeforeItClosesByItselfTheDoorStillOpens) {
    atTheLock();
    turnKey();
    wait(100);  // the key still turning
    ASSERT_EQ(flag(d.close), 0);
    shutEarly();
    EXPECT_EQ(flag(d.close), 1) << "the close-up has been shut";
    expectTheDoorSwingsToTheCompletePage();
}

TEST_P(ExitDoor, ShutJustBeforeItsOwnCloseStepTheLateStepLeavesTheSwingingDoorAlone) {
    atTheLock();
    turnKey();
    // Waits for the label whose step closes the close-up a moment later, and shuts it first.
    const std::string closing = "a" + std::to_string(level()->tables().zoomShots[d.zoom].labels.size());
    for (int ms = 0; ms < 3000 && clip(puzzle(d.zoom))->currentLabel() != closing; ms += 10) wait(10);
    ASSERT_EQ(clip(puzzle(d.zoom))->currentLabel(), closing);
    ASSERT_EQ(flag(d.close), 0);
    shutEarly();
    EXPECT_FALSE(inputOn()) << "the door swings with input locked";
    wait(150);  // past the close step's own delay
    EXPECT_FALSE(inputOn()) << "the late close step must not unlock the swinging door";
    EXPECT_EQ(level()->openShot(), 0);
    expectTheDoorSwingsToTheCompletePage();
}

TEST_P(ExitDoor, SavedWithTheKeyTurnedAndTheCloseUpShutContinuesToTheOpenDoor) {
    newGame();
    std::vector<int> flags = d.before;
    flags.push_back(d.goal);
    grantFlags(flags);
    run("deactivate");
    restart();
    toIntroPage();
    ASSERT_EQ(clip("LOADBTN")->currentFrame(), 2);
    tap("LOADBTN");
    toRoom(roomOf(level()->tables(), d.zoom));
    EXPECT_EQ(flag(d.close), 1);
    expectTheDoorSwingsToTheCompletePage();
}

TEST_P(ExitDoor, SavedWhileTheKeyTurnsContinuesToTheOpenDoor) {
    atTheLock();
    turnKey();
    wait(200);
    run("deactivate");
    restart();
    toIntroPage();
    tap("LOADBTN");
    wait(1000);  // the close-up comes back with the key turned and closes by itself
    EXPECT_EQ(level()->openShot(), 0);
    EXPECT_EQ(flag(d.close), 1);
    run("wait 8000\nads dismiss\nwait 3000");
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
}

INSTANTIATE_TEST_SUITE_P(Levels, ExitDoor, ::testing::ValuesIn(levelNumbers()), levelCaseName);

}  // namespace
}  // namespace lh::test
