#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stage.h"
#include "tiny_library.h"

namespace lh {
namespace {

// A room with a back wall and two overlapping squares, "under" and "over" (drawn on top),
// the top one holding a small child "knob".
Library roomLibrary() {
    Library lib = test::tinyLibrary();
    Symbol square;
    square.name = "Square";
    square.shapes = {test::box(0, 0, 100, 100)};
    square.placements = {test::place("knob", "Dot", {1, 1}, 10, 10)};
    lib.add(square);
    Symbol room;
    room.name = "Room";
    room.shapes = {test::box(0, 0, 800, 480)};
    room.placements = {test::place("under", "Square", {1, 1}, 0, 0, 0),
                       test::place("over", "Square", {1, 1}, 50, 0, 1)};
    lib.add(room);
    return lib;
}

class StageTest : public ::testing::Test {
protected:
    Library lib = roomLibrary();
    Scheduler sched;
    Stage stage{lib, sched};
    ClipPtr room = Clip::create(lib, *lib.find("Room"), "room");
    std::vector<std::string> log;
    void SetUp() override { stage.setRoot(room); }
    Action note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
    void tap(double x, double y) {
        stage.pointerDown({x, y});
        stage.pointerUp({x, y});
    }
};

TEST_F(StageTest, TapGoesToTheTopmostAnsweringClip) {
    room->child("under")->on(PointerEvent::Tap, "u", note("under"));
    room->child("over")->on(PointerEvent::Tap, "o", note("over"));
    tap(75, 50);  // both squares cover it; "over" is on top
    tap(25, 50);  // only "under"
    EXPECT_EQ(log, (std::vector<std::string>{"over", "under"}));
}

TEST_F(StageTest, ChildWithoutHandlerPassesToItsAncestor) {
    room->child("over")->on(PointerEvent::Tap, "o", note("over"));
    tap(62, 12);  // on the knob of "over"
    EXPECT_EQ(log, (std::vector<std::string>{"over"}));
}

TEST_F(StageTest, TopClipThatDoesNotAnswerHandsToItsAncestorNotTheClipBelow) {
    room->on(PointerEvent::Tap, "r", note("room"));
    room->child("under")->on(PointerEvent::Tap, "u", note("under"));
    tap(75, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"room"}));
}

TEST_F(StageTest, InputSwitchedOffMakesTheSubtreeTransparent) {
    room->child("under")->on(PointerEvent::Tap, "u", note("under"));
    room->child("over")->on(PointerEvent::Tap, "o", note("over"));
    room->child("over")->setInputEnabled(false);
    tap(75, 50);
    room->setInputEnabled(false);
    tap(75, 50);
    tap(25, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"under"}));
}

TEST_F(StageTest, InvisibleClipsTakeNoInput) {
    room->child("over")->on(PointerEvent::Tap, "o", note("over"));
    room->child("over")->setVisible(false);
    tap(75, 50);
    EXPECT_TRUE(log.empty());
}

TEST_F(StageTest, SameHandlerTwiceRunsOnce) {
    room->child("under")->on(PointerEvent::Tap, "u", note("under"));
    room->child("under")->on(PointerEvent::Tap, "u", note("under again"));
    tap(25, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"under"}));
}

TEST_F(StageTest, TapNeedsPressAndReleaseOnTheSameClip) {
    room->child("under")->on(PointerEvent::Tap, "u", note("under"));
    room->child("over")->on(PointerEvent::Tap, "o", note("over"));
    stage.pointerDown({25, 50});
    stage.pointerUp({120, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(StageTest, PressReleaseAndReleaseAnywhere) {
    room->child("under")->on(PointerEvent::Press, "p", note("press"));
    room->child("over")->on(PointerEvent::Release, "r", note("release on over"));
    stage.onRelease("anywhere", note("anywhere"));
    stage.pointerDown({25, 50});
    stage.pointerMove({120, 50});
    stage.pointerUp({120, 50});
    stage.pointerUp({700, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release on over", "anywhere", "anywhere"}));
}

TEST_F(StageTest, HandlerThatRemovesTheClipEndsDelivery) {
    Symbol two;
    two.name = "Two";
    two.frameCount = 2;
    two.placements = {test::place("under", "Square", {1, 1})};
    lib.add(two);
    ClipPtr c = Clip::create(lib, *lib.find("Two"));
    stage.setRoot(c);
    ClipPtr under = c->child("under");
    under->on(PointerEvent::Tap, "first", [&] { c->gotoAndStop(2); log.push_back("first"); });
    under->on(PointerEvent::Tap, "second", note("second"));
    tap(25, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(under->alive());
}

TEST_F(StageTest, FramesAdvancePlayingClipsAndListeners) {
    ClipPtr strip = Clip::create(lib, *lib.find("Strip"));
    stage.setRoot(strip);
    int frames = 0;
    stage.onFrame("count", [&] { ++frames; });
    strip->setAction("a2", [&] { strip->stop(); });
    strip->play();
    sched.advance(1000);
    EXPECT_EQ(strip->currentFrame(), 4);
    EXPECT_EQ(frames, Scheduler::kFramesPerSecond);
    stage.offFrame("count");
    sched.advance(1000);
    EXPECT_EQ(frames, Scheduler::kFramesPerSecond);
}

// A frame walks a snapshot of the clips that were playing when it began. A clip that an
// earlier action of the same walk destroys (its parent jumps to a frame outside its span),
// and every clip inside it, is left alone: none moves on or runs the action of the frame it
// would have reached, then or later.
TEST_F(StageTest, ClipRemovedDuringTheFrameWalkNeitherPlaysNorRunsItsActions) {
    Symbol blink;
    blink.name = "Blink";
    blink.frameCount = 2;
    lib.add(blink);
    Symbol holder;
    holder.name = "Holder";
    holder.frameCount = 2;
    holder.placements = {test::place("inner", "Blink", {1, 2})};
    lib.add(holder);
    Symbol pair;
    pair.name = "Pair";
    pair.frameCount = 2;
    pair.placements = {test::place("first", "Blink", {1, 2}, 0, 0, 0), test::place("second", "Holder", {1, 1}, 20, 0, 1)};
    lib.add(pair);
    ClipPtr host = Clip::create(lib, *lib.find("Pair"), "host");
    stage.setRoot(host);
    ClipPtr first = host->child("first"), second = host->child("second");
    ASSERT_TRUE(first && second && second->child("inner"));
    ClipPtr inner = second->child("inner");

    first->setActionAt(2, [this, h = host.get()] {
        log.push_back("first");
        h->gotoAndStop(2);  // "second" leaves its span, and "inner" with it
    });
    for (const ClipPtr& c : {second, inner}) {
        c->setActionAt(2, note(c->name() + " played on"));
        c->play();
    }
    first->play();
    stage.frame();
    for (const ClipPtr& c : {second, inner}) {
        EXPECT_FALSE(c->alive()) << c->name();
        EXPECT_EQ(c->currentFrame(), 1) << c->name();
    }
    EXPECT_EQ(first->currentFrame(), 2);
    stage.frame();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(StageTest, ButtonLookFollowsTheAnsweringClip) {
    ClipPtr over = room->child("over");
    over->on(PointerEvent::Tap, "o", note("over"));
    EXPECT_FALSE(stage.buttonAt({75, 50}));
    over->setButtonMode(true);
    EXPECT_TRUE(stage.buttonAt({75, 50}));
    EXPECT_TRUE(stage.buttonAt({62, 12})) << "over its child too";
}


// ---- modal layers (dialogs)

TEST_F(StageTest, ModalLayerAnswersWhateverTheInputLockAndNothingOutsideItDoes) {
    ClipPtr under = room->child("under");
    under->on(PointerEvent::Tap, "u", note("under"));
    room->child("over")->on(PointerEvent::Tap, "o", note("over"));
    room->on(PointerEvent::Tap, "r", note("room"));
    stage.addModal(under);
    room->setInputEnabled(false);  // the game's lock
    EXPECT_EQ(stage.activeModal(), under);
    tap(75, 50);    // "over" is drawn above, but outside the layer
    tap(120, 50);   // only "over" there
    tap(700, 400);  // only the room
    EXPECT_FALSE(stage.buttonAt({25, 50}));
    under->setButtonMode(true);
    EXPECT_TRUE(stage.buttonAt({25, 50}));
    EXPECT_FALSE(stage.buttonAt({120, 50}));
    stage.removeModal(under);
    EXPECT_EQ(stage.activeModal(), nullptr);
    tap(75, 50);  // the lock holds again
    room->setInputEnabled(true);
    tap(75, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"under", "over"}));
}

TEST_F(StageTest, EventsBubbleUpToTheLayerAndNoFurtherWhileReleaseAnywhereStillRuns) {
    ClipPtr over = room->child("over");
    room->on(PointerEvent::Tap, "r", note("room"));
    stage.onRelease("anywhere", note("anywhere"));
    stage.addModal(over);
    tap(120, 50);  // the layer itself does not answer: the room behind it is not asked
    over->child("knob")->on(PointerEvent::Tap, "k", note("knob"));
    tap(62, 12);
    over->child("knob")->setInputEnabled(false);  // switches inside the layer still count
    tap(62, 12);
    EXPECT_EQ(log, (std::vector<std::string>{"anywhere", "anywhere", "knob", "anywhere"}));  // release-anywhere runs before the tap
}

TEST_F(StageTest, TopmostShownLayerTakesThePointerAndHiddenOrDestroyedOnesAreNone) {
    Symbol two;
    two.name = "Two";
    two.frameCount = 2;
    two.placements = {test::place("under", "Square", {1, 1}, 0, 0, 0), test::place("over", "Square", {1, 2}, 50, 0, 1)};
    lib.add(two);
    ClipPtr c = Clip::create(lib, *lib.find("Two"));
    stage.setRoot(c);
    ClipPtr under = c->child("under"), over = c->child("over");
    under->on(PointerEvent::Tap, "u", note("under"));
    over->on(PointerEvent::Tap, "o", note("over"));
    // Registered in either order, the one drawn on top is the layer.
    stage.addModal(over);
    stage.addModal(under);
    stage.addModal(over);  // again: no further effect
    EXPECT_EQ(stage.activeModal(), over);
    tap(25, 50);
    over->setVisible(false);
    EXPECT_EQ(stage.activeModal(), under);
    tap(25, 50);
    tap(120, 50);
    over->setVisible(true);
    stage.removeModal(over);  // once is enough
    EXPECT_EQ(stage.activeModal(), under);
    c->gotoAndStop(2);  // "under" leaves its span and is destroyed
    EXPECT_FALSE(under->alive());
    EXPECT_EQ(stage.activeModal(), nullptr);
    tap(75, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"under", "over"}));
}

}  // namespace
}  // namespace lh
