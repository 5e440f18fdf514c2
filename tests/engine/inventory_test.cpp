// The inventory: the pick-up flight, the order of the slots, using up and the page scroll.
#include "engine_fixture.h"

namespace lh::test {
namespace {

// Icons are the mdK clips and slots the nnI clips, both inside CONT_MC. They share one coordinate
// space, so a slot check still holds when the panel is scrolled. The comparison is exact, so an
// icon still in flight or slightly off its slot does not count as in it.
class InventoryTest : public EngineTest {
protected:
    ClipPtr icon(int k) { return clip("PAN_MC/CONT_MC/md" + std::to_string(k)); }
    ClipPtr slot(int i) { return clip("PAN_MC/CONT_MC/nn" + std::to_string(i)); }
    bool inSlot(int k, int i) { return icon(k)->x() == slot(i)->x() && icon(k)->y() == slot(i)->y(); }
};

TEST_F(InventoryTest, PickUpFliesToThePanelAndLandsInTheFirstSlot) {
    newGame();
    open(1);
    tap(puzzle(1) + "/obj1_0");
    EXPECT_FALSE(clip(puzzle(1) + "/obj1_0")->visible());
    // The item counts as taken from the tap itself, before the flight has landed.
    EXPECT_EQ(level()->takenFlags()[1], 1);
    // Until the flight lands, the icon is still at home.
    wait(250);
    EXPECT_FALSE(inSlot(1, 0));
    EXPECT_LT(clip("called")->x(), 800);
    wait(300);
    // 550 ms after the tap the flight is over, and the flying clip is back at its resting place of
    // 1000, 800.
    EXPECT_TRUE(inSlot(1, 0));
    EXPECT_EQ(clip("called")->x(), 1000);
    EXPECT_EQ(clip("called")->y(), 800);
}

TEST_F(InventoryTest, NewestItemTakesTheFirstSlotAndUsingOneUpClosesTheGap) {
    newGame();
    // Read before any pick-up, because landing in a slot moves the icon clip itself.
    const double homeX = icon(3)->x(), homeY = icon(3)->y();  // where md3 rests in the art
    grant({1, 2});
    for (int n : {1, 2, 3}) {  // items 1, 2, 3 from zoom shots 1, 2 and 3
        open(n);
        take(n, n);
        down();
    }
    EXPECT_EQ(level()->heldItems(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(inSlot(3, 0) && inSlot(2, 1) && inSlot(1, 2));
    levelAccess()->useUpItem(3);
    EXPECT_EQ(level()->heldItems(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(inSlot(2, 0) && inSlot(1, 1));
    EXPECT_EQ(icon(3)->x(), homeX);
    EXPECT_EQ(icon(3)->y(), homeY);
    // Using an item up empties its slot but keeps its taken flag, so held and taken are separate
    // states.
    EXPECT_EQ(level()->takenFlags()[3], 1);
    levelAccess()->useUpItem(3);  // not held: nothing happens
    EXPECT_EQ(level()->heldItems(), (std::vector<int>{2, 1}));
}

TEST_F(InventoryTest, ScrollStopsAtTheNinthPageAndAtTheFirst) {
    newGame();
    auto cont = clip("PAN_MC/CONT_MC");
    tap("PAN_MC/Down_Arr");
    wait(600);
    EXPECT_EQ(cont->y(), 0);
    for (int i = 1; i <= 9; ++i) {
        tap("PAN_MC/Up_Arr");
        // Checked before the wait: a scroll under way holds the input lock, while the ninth tap
        // starts none and leaves input on.
        EXPECT_EQ(inputOn(), i == 9);
        wait(600);
        // A page is 399 high: tap 1 gives -399, tap 8 gives -3192, and tap 9 stays at -3192.
        EXPECT_EQ(cont->y(), -399.0 * std::min(i, 8));
    }
    tap("PAN_MC/Down_Arr");
    wait(600);
    // One page back from the end is -2793, so the refused ninth tap was not counted.
    EXPECT_EQ(cont->y(), -399.0 * 7);
}

TEST_F(InventoryTest, APickUpReturnsThePanelToItsFirstPage) {
    newGame();
    tap("PAN_MC/Up_Arr");
    wait(600);
    ASSERT_EQ(clip("PAN_MC/CONT_MC")->y(), -399);
    open(1);
    take(1, 1);
    EXPECT_EQ(clip("PAN_MC/CONT_MC")->y(), 0);
}

TEST_F(InventoryTest, InspectWindowStaysOverRoomTurnsAndZoomShotsWithItsCloseButton) {
    newGame();
    grant({}, {2});
    // The base class must be named here, since a plain pressIcon would mean the lambda being
    // declared.
    auto pressIcon = [&] { PlayTest::pressIcon(2); };
    pressIcon();
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a1");
    EXPECT_TRUE(clip("CloseBtn")->visible());
    // A close-up left up over a room turn, or a zoom shot opened and closed, can still be closed.
    tap("RightBtn");
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a1");
    EXPECT_TRUE(clip("CloseBtn")->visible());
    tap("LeftBtn");
    open(1);
    down();
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a1");
    EXPECT_TRUE(clip("CloseBtn")->visible());
    // Pressing the icon again with its window already up keeps it open rather than toggling it
    // shut.
    pressIcon();
    EXPECT_TRUE(clip("CloseBtn")->visible());
    EXPECT_TRUE(level()->inspectOpen());
    tap("CloseBtn");
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "empty");
    EXPECT_FALSE(level()->inspectOpen());
    EXPECT_FALSE(clip("CloseBtn")->visible());
}

TEST_F(InventoryTest, LooseItemInTheRoomIsOfferedAndHiddenOnceTaken) {
    newGame();
    toRoom(2);
    tap("Clip2/obj7_0");
    wait(600);
    EXPECT_EQ(level()->heldItems(), std::vector<int>{7});
    // Leaving and coming back checks that the item stays hidden when the room is entered anew.
    toRoom(1);
    toRoom(2);
    EXPECT_FALSE(clip("Clip2/obj7_0")->visible());
}

}  // namespace
}  // namespace lh::test
