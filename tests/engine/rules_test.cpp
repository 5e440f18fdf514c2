// Use rules: a drop that hits its target, the drops that must not count, group and
// inspect-window rules, an item with two targets, drags leaving the play area, and the drop
// judged where the finger lifts.
#include "engine_fixture.h"

namespace lh::test {
namespace {

class RulesTest : public EngineTest {};

struct Miss {
    const char* what;
    std::function<void(RulesTest&)> arrange;
};

TEST_F(RulesTest, DropsThatMustNotCountLeaveTheItemInItsSlot) {
    // Item 1's rule: zoom shot 2, its puzzle clip at "a1", window empty, flag 1 at 0.
    const std::vector<Miss> misses = {
        {"past the label", [](RulesTest& t) { t.clip(t.puzzle(2))->gotoAndStop(5); }},  // within "a2", no action
        {"inspect window open", [](RulesTest& t) { t.pressIcon(2); }},
        {"flag already set", [](RulesTest& t) { t.grant({1}); }},
        {"wrong zoom shot", [](RulesTest& t) { t.down(); t.open(3); }},
    };
    for (const auto& m : misses) {
        SCOPED_TRACE(m.what);
        restart();
        newGame();
        grant({}, {1, 2});
        open(2);
        m.arrange(*this);
        const auto before = level()->progressFlags();
        auto target = level()->openShot() == 2 ? puzzle(2) + "/hitMc" : zoom(level()->openShot() ? level()->openShot() : 2);
        drag(1, target);
        EXPECT_EQ(level()->progressFlags(), before);
        EXPECT_EQ(level()->heldItems(), (std::vector<int>{2, 1}));
        EXPECT_EQ(lastSound(), "Wrong");
        // The item slides back from where it was let go, and only then shows in its slot.
        auto at = [this](const std::string& path) { return clip(path)->stageTransform().apply({0, 0}); };
        const Point slot = at("PAN_MC/CONT_MC/md1");
        const Point let = at("called");
        EXPECT_FALSE(clip("PAN_MC/CONT_MC/md1")->visible());
        wait(100);
        const Point mid = at("called");
        EXPECT_LT(std::hypot(mid.x - slot.x, mid.y - slot.y), std::hypot(let.x - slot.x, let.y - slot.y));
        wait(200);
        EXPECT_TRUE(clip("PAN_MC/CONT_MC/md1")->visible());
        EXPECT_EQ(clip("called")->x(), 1000) << "the flying item is parked once it arrives";
        EXPECT_TRUE(inputOn());
    }
}

// Whatever comes while a refused item slides back ends the slide with the icon home and
// shown: the slot never stays empty.
TEST_F(RulesTest, AnythingThatInterruptsTheSlideBackLandsTheIconInItsSlot) {
    const std::vector<Miss> interruptions = {
        {"another item picked up", [](RulesTest& t) { t.tap("Clip2/obj7_0"); }},
        {"the room turned", [](RulesTest& t) { t.tap("RightBtn"); }},
        {"an item's close-up opened", [](RulesTest& t) { t.pressIcon(2); }},
        {"the game sent to the background", [](RulesTest& t) { t.run("deactivate"); }},
        {"the level saved", [](RulesTest& t) { t.saveLevel(); }},
    };
    for (const auto& m : interruptions) {
        SCOPED_TRACE(m.what);
        restart();
        newGame();
        grant({}, {2, 1});
        toRoom(2);
        drag(1, zoom(5));  // a closed view takes nothing
        ASSERT_EQ(lastSound(), "Wrong");
        wait(60);
        ASSERT_FALSE(clip(icon(1))->visible()) << "still sliding";
        m.arrange(*this);
        EXPECT_TRUE(clip(icon(1))->visible()) << "the icon is back at once";
        EXPECT_EQ(level()->slidingItem(), 0);
        wait(800);
        run("activate");
        EXPECT_TRUE(held(1));
        EXPECT_TRUE(clip(icon(1))->visible());
        // At its own slot, where the inventory's order puts it.
        const auto& order = level()->heldItems();
        const auto at = std::find(order.begin(), order.end(), 1) - order.begin();
        const auto slot = clip("PAN_MC/CONT_MC/nn" + std::to_string(at));
        EXPECT_EQ(clip(icon(1))->x(), slot->x());
        EXPECT_EQ(clip(icon(1))->y(), slot->y());
        // And it answers a press again.
        run("press-clip " + L + icon(1));
        EXPECT_TRUE(level()->dragging());
        run("release 700 60\nwait 400");
    }
}

// A refused drop answers where it was refused: the close-up (or the room's zoom shot) under
// it shakes and the item flashes red on its way back.
TEST_F(RulesTest, ARefusedDropShakesThePlaceAndFlashesTheItem) {
    newGame();
    grant({}, {1});
    open(3);  // takes nothing
    const double home = clip(puzzle(3))->x();
    drag(1, puzzle(3));
    EXPECT_EQ(lastSound(), "Wrong");
    wait(20);
    EXPECT_NE(clip(puzzle(3))->x(), home) << "the refusing close-up does not shake";
    EXPECT_TRUE(clip("called")->glow().active()) << "the item does not flash";
    wait(400);
    EXPECT_EQ(clip(puzzle(3))->x(), home);
    EXPECT_FALSE(clip("called")->glow().active());
    EXPECT_TRUE(clip(icon(1))->visible());
}

// Drops a little off: on the right zoom shot in the room view, the close-up opens and takes
// the item; in the close-up, near its place counts; far from it does not.
TEST_F(RulesTest, DropsALittleOffTheirPlaceAreTaken) {
    newGame();
    grant({}, {1});
    drag(1, zoom(2));  // the room view, no close-up open
    EXPECT_EQ(level()->openShot(), 2);
    EXPECT_EQ(flag(1), 1);
    EXPECT_EQ(lastSound(), "Drop");
    wait(1000);

    struct Off {
        const char* what;
        double dx;
        bool takes;
    };
    for (const Off& o : {Off{"a finger's width off", 60, true}, Off{"far off", 260, false}}) {
        SCOPED_TRACE(o.what);
        restart();
        newGame();
        grant({}, {1});
        open(2);
        const Rect place = clip(puzzle(2) + "/hitMc")->stageBounds();
        // Off to the side of the place with the more room.
        const double x = place.centre().x > 400 ? place.x - o.dx : place.right() + o.dx, y = place.centre().y;
        ASSERT_TRUE(x > 0 && x < 690) << x;
        run("press-clip " + L + icon(1) + "\nmove " + std::to_string(x) + " " + std::to_string(y) +
            "\nwait 100\nrelease " + std::to_string(x) + " " + std::to_string(y));
        EXPECT_EQ(flag(1), o.takes ? 1 : 0);
        wait(1000);
    }
}

TEST_F(RulesTest, ItemWithTwoTargetsIsHiddenAfterTheFirstAndUsedUpAfterTheSecond) {
    newGame();
    grant({}, {3});
    open(4);
    drag(3, puzzle(4) + "/hitMc");
    wait(600);
    // Still held, its icon shown again by the settle.
    EXPECT_EQ(level()->heldItems(), std::vector<int>{3});
    EXPECT_TRUE(clip("PAN_MC/CONT_MC/md3")->visible());
    down();
    toRoom(3);
    open(11);
    drag(3, puzzle(11) + "/hitMc");
    wait(400);
    EXPECT_EQ(flag(15), 1);
    EXPECT_TRUE(level()->heldItems().empty());
}

TEST_F(RulesTest, GroupShowsEachPlacedItemAndTheLastOneStartsTheAnimation) {
    newGame();
    grant({}, {4, 5});
    toRoom(2);
    open(6);
    EXPECT_FALSE(clip(puzzle(6) + "/s_4")->visible());
    drag(4, puzzle(6) + "/hitMc");
    EXPECT_EQ(flag(5), 1);
    EXPECT_TRUE(clip(puzzle(6) + "/s_4")->visible());
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(clip(puzzle(6))->currentLabel(), "a1");
    EXPECT_EQ(level()->heldItems(), std::vector<int>{5});
    drag(5, puzzle(6) + "/hitMc");
    EXPECT_EQ(flag(7), 1);
    EXPECT_FALSE(inputOn());
    wait(400);
    EXPECT_EQ(clip(puzzle(6))->currentLabel(), "a3");
    EXPECT_TRUE(clip(puzzle(6) + "/obj6_0")->visible());
    EXPECT_TRUE(inputOn());
}

TEST_F(RulesTest, InspectWindowRuleRevealsTheCloseUpOnceAndItReopensAtItsEnd) {
    newGame();
    grant({}, {2, 7});
    pressIcon(2);
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a1");
    EXPECT_TRUE(clip("CloseBtn")->visible());
    EXPECT_TRUE(clip("PAN_MC/CONT_MC/md2")->visible());  // no drag starts
    drag(7, "IN_WIN_PAN/in_1/hitMc");
    EXPECT_EQ(flag(13), 1);
    wait(400);
    EXPECT_EQ(clip("IN_WIN_PAN/in_1")->currentLabel(), "a3");
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(level()->heldItems(), std::vector<int>{2});
    tap("CloseBtn");
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "empty");
    pressIcon(2);
    EXPECT_EQ(clip("IN_WIN_PAN/in_1")->currentLabel(), "a3");
    EXPECT_TRUE(inputOn());
}

TEST_F(RulesTest, DraggingPastAnyEdgeParksTheItemAndTheReleaseChangesNothing) {
    const std::vector<std::pair<const char*, const char*>> edges = {
        {"left", "-20 240"}, {"right", "820 240"}, {"top", "300 -20"}, {"bottom", "300 500"}};
    for (const auto& [edge, point] : edges) {
        SCOPED_TRACE(edge);
        restart();
        newGame();
        grant({}, {1});
        open(2);
        run("press-clip " + L + "PAN_MC/CONT_MC/md1");
        EXPECT_TRUE(level()->dragging());
        EXPECT_FALSE(clip("PAN_MC/CONT_MC/md1")->visible());
        for (int i = 0; i < 12; ++i) run(std::string("move ") + point + "\nwait 34");
        EXPECT_FALSE(level()->dragging());
        EXPECT_TRUE(clip("PAN_MC/CONT_MC/md1")->visible());
        EXPECT_EQ(clip("called")->x(), 1000);
        // Back over the target before letting go: the drag is over all the same.
        run("move-clip " + L + puzzle(2) + "/hitMc\nwait 100\nrelease-clip " + L + puzzle(2) + "/hitMc");
        EXPECT_EQ(flag(1), 0);
        EXPECT_EQ(level()->heldItems(), std::vector<int>{1});
    }
}

// The flying item is under the finger at every move, before the game's next frame (so a drag
// is drawn at the display's rate, not the game's 30 frames a second), as long as the finger
// stays in the play area.
TEST_F(RulesTest, TheFlyingItemIsUnderTheFingerAtEveryMove) {
    newGame();
    grant({}, {1});
    open(2);
    run("press-clip " + L + icon(1));
    ASSERT_TRUE(level()->dragging());
    for (const Point p : {Point{400, 200}, Point{401.5, 203}, Point{120, 330}, Point{700, 60}}) {
        shell().stage().pointerMove(p);
        const Point drawn = clip("called")->stageTransform().apply({0, 0});
        EXPECT_NEAR(drawn.x, p.x, 1e-9);
        EXPECT_NEAR(drawn.y, p.y, 1e-9);
    }
    run("release 700 60");
}

// The drop is judged where the finger lifts, even when it lifts before any move or frame.
TEST_F(RulesTest, DropIsJudgedWhereTheFingerLifts) {
    struct Flick {
        const char* what;
        std::function<std::string(const std::string& target)> gesture;  // after the press on the icon
        bool drops;
    };
    const std::string away = "700 60";  // in the play area, well off the target
    const std::vector<Flick> flicks = {
        {"lifted on the target in the frame of the press", [](auto& t) { return "release-clip " + t; }, true},
        {"moved onto the target and lifted before a frame",
         [](auto& t) { return "move-clip " + t + "\nrelease-clip " + t; }, true},
        {"held over the target, then flicked off and lifted",
         [&away](auto& t) { return "move-clip " + t + "\nwait 300\nrelease " + away; }, false},
    };
    for (const Flick& f : flicks) {
        SCOPED_TRACE(f.what);
        restart();
        newGame();
        grant({}, {1});
        open(2);
        ASSERT_FALSE(clip(puzzle(2) + "/hitMc")->stageBounds().contains({700, 60}));
        run("press-clip " + L + icon(1) + "\n" + f.gesture(L + puzzle(2) + "/hitMc"));
        EXPECT_EQ(flag(1), f.drops ? 1 : 0);
        EXPECT_EQ(held(1), !f.drops);
        EXPECT_EQ(lastSound(), f.drops ? "Drop" : "Wrong");
        wait(300);  // a refused item slides back first
        EXPECT_EQ(clip("called")->x(), 1000) << "the flying item is parked after the release";
        EXPECT_FALSE(level()->dragging());
    }
}

TEST_F(RulesTest, PressesOnIconsDoNothingWhileTheHomeDialogIsUp) {
    newGame();
    grant({}, {1, 2});
    tap("HOME_BTN");
    ASSERT_TRUE(shell().homeDialogUp());
    // The dialog covers the panel; even a press that got through does nothing.
    levelAccess()->startDrag(clip("PAN_MC/CONT_MC/md1"), 1);
    EXPECT_FALSE(level()->dragging());
    EXPECT_TRUE(clip("PAN_MC/CONT_MC/md1")->visible());
    levelAccess()->startDrag(clip("PAN_MC/CONT_MC/md2"), 2);
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "empty");
}

}  // namespace
}  // namespace lh::test
