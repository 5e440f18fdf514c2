// Room views: the arrows per room, opening and closing zoom shots, stacking, completion.
#include "engine_fixture.h"

namespace lh::test {
namespace {

class RoomsTest : public EngineTest {};

TEST_F(RoomsTest, ArrowsFollowTheRoomAndUpIsNeverShown) {
    newGame();
    struct Row { int room; bool right, left; };
    for (const Row& row : {Row{1, true, false}, Row{2, true, true}, Row{3, false, true}, Row{2, true, true}}) {
        SCOPED_TRACE(row.room);
        toRoom(row.room);
        EXPECT_EQ(level()->roomFrame(), row.room + 1);
        EXPECT_EQ(clip("RightBtn")->visible(), row.right);
        EXPECT_EQ(clip("LeftBtn")->visible(), row.left);
        EXPECT_FALSE(clip("UpBtn")->visible());
        EXPECT_FALSE(clip("DownBtn")->visible());
    }
    levelAccess()->pressArrow(3);  // up does nothing
    EXPECT_EQ(level()->roomFrame(), 3);
}

TEST_F(RoomsTest, OpenZoomShotIsRaisedAndGoesBackToItsPlaceWhenClosed) {
    newGame();
    auto room = clip("Clip1");
    auto m3 = clip(zoom(3));
    const int before = room->indexOf(*m3);
    open(3);
    EXPECT_EQ(room->indexOf(*m3), static_cast<int>(room->children().size()) - 1);
    EXPECT_EQ(level()->openShotDepth(), before);
    EXPECT_TRUE(clip("DownBtn")->visible());
    EXPECT_FALSE(clip("RightBtn")->visible());
    down();
    EXPECT_EQ(room->indexOf(*m3), before);  // the room art above it covers it again
    EXPECT_EQ(level()->openShot(), 0);
    EXPECT_EQ(level()->openShotDepth(), 0);
    levelAccess()->closeZoomShot();  // nothing open: nothing happens
    EXPECT_EQ(clip("")->currentLabel(), "a1");
}

TEST_F(RoomsTest, ZoomShotCompletedWhileOpenCanBeUsedUntilClosed) {
    newGame();
    open(2);
    grant({}, {2});  // its list (item 2 taken) is now all 1
    EXPECT_EQ(level()->zoomShotDone()[2], 0);
    EXPECT_EQ(level()->openShot(), 2);
    down();
    EXPECT_EQ(level()->zoomShotDone()[2], 1);
    open(2);
    EXPECT_EQ(level()->openShot(), 0);
}

}  // namespace
}  // namespace lh::test
