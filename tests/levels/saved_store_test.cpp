// A saved game written by the release before the store had a version key: the fixture is
// level 2's store as that game left it (room 3, the colour keys' close-up open, left by the
// home button). It continues where it was left with an empty journal, and the next save adds
// the version and the journal.
#include <fstream>

#include "level2_fixture.h"

namespace lh::test {
namespace {

class OldStoreTest : public Level2Test {};

TEST_F(OldStoreTest, AStoreWithoutAVersionContinuesWhereItWasLeftAndIsSavedWithOne) {
    const auto fixture = std::filesystem::path(LH_LEVEL_FIXTURE_DIR) / "level2-store-without-version.json";
    const nlohmann::json old = nlohmann::json::parse(std::ifstream(fixture));
    ASSERT_FALSE(old.contains("version"));
    ASSERT_EQ(old.size(), 17u);
    std::filesystem::copy_file(fixture, dataDir / "Lanternhall_02.json");
    restart();
    toIntroPage();
    ASSERT_EQ(clip("LOADBTN")->currentFrame(), 2) << "the old store is offered to continue";
    tap("LOADBTN");
    EXPECT_EQ(clip("")->currentLabel(), "a3");
    EXPECT_EQ(level()->roomFrame(), 4);
    EXPECT_EQ(level()->openShot(), 24);
    EXPECT_EQ(level()->heldItems(), std::vector<int>{15});
    EXPECT_EQ(level()->score(), old["Score"].get<int>());
    EXPECT_EQ(level()->timeCount(), old["TIMECNT"].get<int>());
    for (int f = 1; f <= 36; ++f) EXPECT_EQ(flag(f), old["HIT_ID_ARR"][f].get<int>()) << "flag " << f;
    for (int k = 1; k <= 19; ++k) EXPECT_EQ(taken(k), old["OBJECTTAKE_ARR"][k][1].get<int>() == 1) << "item " << k;
    EXPECT_TRUE(level()->journal().empty()) << "a store from before the journal has none";

    tap("HOME_BTN");
    tap("HomeMc/hmeYesBtn");
    const nlohmann::json now = nlohmann::json::parse(std::ifstream(dataDir / "Lanternhall_02.json"));
    EXPECT_EQ(now["version"], 2);
    EXPECT_EQ(now["journal"], nlohmann::json::array());
    for (const auto& [key, value] : old.items()) {
        if (key != "GME_TOPCOUNT" && key != "GME_ID" && key != "Score" && key != "TIMECNT") {
            EXPECT_EQ(now[key], value) << key << " comes back as it was";
        }
    }
}

}  // namespace
}  // namespace lh::test
