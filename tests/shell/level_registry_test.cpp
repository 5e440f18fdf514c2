// The level table: what the shell refuses in it, and that a level added to it is played
// through the same loops as the three of the game (its dump keys, its store, its unlocking).
#include "shell_fixture.h"

namespace lh::test {
namespace {

TEST(LevelRegistry, ATableOutOfOrderIsRefusedSayingWhere) {
    auto build = [](const LevelEntry&, ClipPtr, ShellForLevels&) -> std::shared_ptr<LevelObject> { return nullptr; };
    auto level = [&](int n, std::string store, std::string setting) {
        return LevelEntry{.number = n, .storeName = std::move(store), .walkthroughSetting = std::move(setting), .build = build};
    };
    struct Case { LevelRegistry levels; const char* says; };
    const Case cases[] = {
        {{level(1, "a", "w1"), level(3, "b", "w3")}, "entry 2: numbered 3, not 2"},
        {{level(2, "a", "w1")}, "entry 1: numbered 2, not 1"},
        {{level(1, "a", "w1"), level(2, "a", "w2")}, "entry 2: store name 'a' is empty or taken"},
        {{level(1, "", "w1")}, "entry 1: store name '' is empty"},
        {{level(1, "a", "w1"), level(2, "b", "w1")}, "entry 2: walkthrough setting 'w1' is empty or taken"},
        {{LevelEntry{.number = 1, .storeName = "a", .walkthroughSetting = "w1"}}, "entry 1: no way to build the level"},
    };
    for (const Case& c : cases) {
        try {
            checkRegistry(c.levels);
            ADD_FAILURE() << "accepted, should say: " << c.says;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(checkRegistry({level(1, "a", "w1"), level(2, "b", "w2")}));
    EXPECT_NO_THROW(checkRegistry(gameLevels()));
}

// The game's three levels and a fourth row that opens like level 3: nothing but the row is
// added, and the shell answers for it everywhere it loops over the levels.
class FourLevels : public ShellTest {
protected:
    static LevelRegistry withFourth(LevelRegistry levels) {
        LevelEntry fourth = levels.back();
        fourth.number = 4;
        fourth.storeName = "Lanternhall_04";
        fourth.walkthroughSetting = "walkthrough_url_4";
        fourth.walkthroughPage = "walkthroughs/level4/index.html";
        levels.push_back(fourth);
        return levels;
    }
    std::filesystem::path fourDir = freshDataDir();
    HeadlessGame four{fourDir, withOwnPages(), defaultAssetDir(), withFourth(recordingLevels())};
    runner::Runner r4{four, out};
    ~FourLevels() override { std::filesystem::remove_all(fourDir); }

    void run4(const std::string& script) {
        try {
            r4.run(runner::parseScript(script));
        } catch (const runner::ScriptError& e) {
            ADD_FAILURE() << e.what();
        }
    }
};

TEST_F(FourLevels, TheDumpListsEachLevelsObjectUnlockAndStore) {
    run4("wait 4000\ntap-clip play_btn\ntap-clip next_btns\nexpect root \"a4\"\n");
    const nlohmann::json state = runner::dumpState(four);
    for (const char* key : {"Obj1", "Obj2", "Obj3", "Obj4", "LevelAdShow2", "LevelAdShow3", "LevelAdShow4"})
        EXPECT_EQ(state["shell"].value(key, true), false) << key;
    EXPECT_FALSE(state["shell"].contains("LevelAdShow1")) << "level 1 is never locked";
    for (const char* store : {"Lanternhall_01", "Lanternhall_02", "Lanternhall_03", "Lanternhall_04"})
        EXPECT_TRUE(state["stores"].contains(store) && state["stores"][store].is_null()) << store;

    // The shell's art has no button for it; chosen all the same, it is locked and the unlock
    // dialog opens it the way its row says (at once, like level 3).
    four.game.shell().onLevelChosen(4);
    run4("expect-clip level_ad y 0\ntap-clip level_ad/levelYes\nexpect shell.LevelAdShow4 true\n"
         "expect shell.LevelAdShow3 false\nexpect ads.rewarded_shows 1\n");
    four.game.shell().hintOpened(0);  // the hint button of level 4, at the page's top
    const auto opened = runner::dumpState(four)["opened"];
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), testOwnPages() + "walkthroughs/level4/index.html");
}

}  // namespace
}  // namespace lh::test
