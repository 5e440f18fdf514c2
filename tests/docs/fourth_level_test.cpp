// A fourth level added to the game's three the way a level is added: a row in the level
// table, its tables (the engine tests' small level) and its art, a frame "a4" of the level
// holder with its level clip MainGameMc4 and a button L4 in the shell's art. What goes over
// the levels picks it up with nothing else typed: the list the scripts read
// (--list-levels), the tools that tell a level's puzzles and rooms (the walkthrough steps,
// the dependency chart), the step tables built into the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "app/level_list.h"
#include "engine/level_entry.h"
#include "levels/registry.h"
#include "levels/walkthrough_step_tables.h"
#include "tests/engine/test_level.h"
#include "tests/support/scratch.h"
#include "tools/charts/dependency_chart.h"
#include "tools/walkthroughs/level_names.h"
#include "tools/walkthroughs/played_path.h"
#include "tools/walkthroughs/walkthrough_steps.h"

namespace lh::test {
namespace {

LevelEntry fourthLevel() {
    return {.number = 4,
            .tables = testLevelData,
            .storeName = "Lanternhall_04",
            .walkthroughSetting = "walkthrough_url_4",
            .walkthroughPage = "walkthroughs/level4/index.html",
            .artFile = "level4.art",
            .unlock = Unlock::Open,
            .build = buildLevelEngine};
}

LevelRegistry fourLevels() {
    LevelRegistry levels = gameLevels();
    levels.push_back(fourthLevel());
    return levels;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `text` with `from` replaced by `to` once; the test stops where the art has changed shape.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("the art no longer holds: " + from);
    return text.replace(at, from.size(), to);
}

// The game's art with the fourth level: the shell's level holder gets its frame and level
// clip and the level-select screen its button; the test level's art becomes level 4's
// (its stand-ins for levels 2 and 3 left out: the real ones are there).
class FourLevelArt {
public:
    FourLevelArt() {
        namespace fs = std::filesystem;
        fs::create_directories(dir_ / "art");
        fs::copy(defaultAssetDir() / "sounds", dir_ / "sounds");
        for (const LevelEntry& level : gameLevels()) fs::copy_file(defaultAssetDir() / "art" / level.artFile, dir_ / "art" / level.artFile);
        fs::copy_file(defaultAssetDir() / "art" / "level_ui.art", dir_ / "art" / "level_ui.art");
        std::string shell = readFile(defaultAssetDir() / "art" / "shell.art");
        shell = replaced(shell, "symbol StartGame frames 3\n", "symbol StartGame frames 4\n");
        shell = replaced(shell, "  label 3 a3\n  place MainGameMc1 Level1 frames 1\n",
                         "  label 3 a3\n  label 4 a4\n  place MainGameMc1 Level1 frames 1\n");
        shell = replaced(shell, "  place MainGameMc3 Level3 frames 3\n",
                         "  place MainGameMc3 Level3 frames 3\n  place MainGameMc4 Level4 frames 4\n");
        shell = replaced(shell, "  place L3 LevelButton3 frames 4 at 530 170\n",
                         "  place L3 LevelButton3 frames 4 at 530 170\n  place L4 LevelButton3 frames 4 at 330 330\n");
        std::ofstream(dir_ / "art" / "shell.art") << shell;
        std::string level = readFile(std::filesystem::path(LH_TEST_LEVEL_ART_DIR) / "test_level.art");
        level = replaced(level, "symbol Level1 frames 5\n", "symbol Level4 frames 5\n");
        level = replaced(level, "symbol Level2\n  label 1 PLAYPAGE\n", "");
        level = replaced(level, "symbol Level3\n  label 1 PLAYPAGE\n", "");
        std::ofstream(dir_ / "art" / "level4.art") << level;
    }
    ~FourLevelArt() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_ = scratchDir("four-level-art");
};

TEST(FourthLevel, IsListedForTheScriptsAfterTheGamesThree) {
    std::ostringstream game, four;
    printLevelList(gameLevels(), game);
    printLevelList(fourLevels(), four);
    EXPECT_EQ(game.str(),
              "1 level1.art walkthroughs/level1/index.html\n"
              "2 level2.art walkthroughs/level2/index.html\n"
              "3 level3.art walkthroughs/level3/index.html\n");
    EXPECT_EQ(four.str(), game.str() + "4 level4.art walkthroughs/level4/index.html\n");
}

TEST(FourthLevel, ListedWithoutAPageItSaysSoAndAFieldThatCannotBeReadBackIsRefused) {
    LevelRegistry levels = fourLevels();
    levels.back().walkthroughPage.clear();
    std::ostringstream out;
    printLevelList(levels, out);
    EXPECT_NE(out.str().find("\n4 level4.art -\n"), std::string::npos) << out.str();

    for (const std::string art : {"level 4.art", "", "-"}) {
        levels.back().artFile = art;
        std::ostringstream lost;
        try {
            printLevelList(levels, lost);
            ADD_FAILURE() << "listed the art file '" << art << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("level 4: its art file '" + art + "'"), std::string::npos) << e.what();
        }
        EXPECT_EQ(lost.str(), "") << "half a list is printed";
    }
}

TEST(FourthLevel, HasNoStepTableUntilItsPageHasOne) {
    for (const LevelEntry& level : gameLevels()) EXPECT_FALSE(walkthroughStepTable(level.number).empty()) << level.number;
    EXPECT_EQ(walkthroughStepTable(4), "");
    EXPECT_EQ(walkthroughStepTable(0), "");
}

// Level 4 played from the level-select screen into its cells, its reveal and its dials (in
// its second room view): the steps tell each puzzle as the puzzle says it is worked.
TEST(FourthLevel, ItsWalkthroughStepsTellItsPuzzlesByTheirOwnKindAndAnswer) {
    const FourLevelArt art;
    const LevelRegistry levels = fourLevels();
    struct Folder {
        std::filesystem::path dir = scratchDir("four-level-script");
        ~Folder() { std::filesystem::remove_all(dir); }
    } folder;
    const auto scriptFile = folder.dir / "level4.txt";
    const std::string L = "StartGameMc/MainGameMc4/";
    std::ofstream(scriptFile) << std::regex_replace(
        "wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L4\nwait 3000\ntap-clip @Play_level\n"
        // item 1, dropped on zoom shot 2, which gives item 2
        "tap-clip @Clip1/m1\ntap-clip @Clip1/m1/m1_1/obj1_0\nwait 600\ntap-clip @DownBtn\n"
        "tap-clip @Clip1/m2\ndrag-clip @PAN_MC/CONT_MC/md1 @Clip1/m2/m2_1/hitMc\nwait 1000\n"
        "tap-clip @Clip1/m2/m2_1/obj2_0\nwait 600\ntap-clip @DownBtn\n"
        // the cells (gate 1 open now): c1 once makes 2, 1; they give item 3
        "tap-clip @Clip1/m3\ntap-clip @Clip1/m3/m3_1/clickmc\ntap-clip @Clip1/m3/m3_1/c1\nwait 1000\n"
        "tap-clip @Clip1/m3/m3_1/obj3_0\nwait 600\ntap-clip @DownBtn\n"
        // item 3 on zoom shot 4 sets flag 3, the dials' gate; the dials in room view 2
        "tap-clip @Clip1/m4\ndrag-clip @PAN_MC/CONT_MC/md3 @Clip1/m4/m4_1/hitMc\nwait 1000\ntap-clip @DownBtn\n"
        "tap-clip @RightBtn\nwait 600\ntap-clip @Clip2/m5\ntap-clip @Clip2/m5/m5_1/clickmc\n"
        "tap-clip @Clip2/m5/m5_1/c1\ntap-clip @Clip2/m5/m5_1/c2\nwait 1000\n"
        "expect level.HIT_ID_ARR.4 1\n",
        std::regex("@"), L);

    const docs::PlayedPath path = docs::playScript(scriptFile, art.dir(), levels);
    EXPECT_EQ(path.level, 4);
    const LevelData tables = docs::tablesOf(4, levels);
    EXPECT_EQ(tables.level, 4);
    const Library library = loadArt(art.dir());
    const docs::LevelNames names = docs::readNames(library, tables);
    const auto steps = docs::walkSteps(path, tables, names, library);

    std::string told;
    for (const auto& s : steps) {
        told += "room " + std::to_string(s.room) + ", close-up " + std::to_string(s.closeUp) + ":";
        for (const auto& sentence : s.sentences) told += " " + sentence;
        told += "\n";
    }
    // The cells are tapped (the control by its place in its row), the dials set to the answer
    // of the dials' own description.
    EXPECT_NE(told.find("room 1, close-up 3: Tap it. Tap the left one."), std::string::npos) << told;
    EXPECT_NE(told.find("room 2, close-up 5: Tap it. Set the dials to 2 2."), std::string::npos) << told;
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().flags, std::vector<int>({4})) << told;

    // Its chart sets out its rooms as its tables have them, a column each.
    std::map<std::string, int> columns;
    for (const auto& node : docs::chartOf(tables, names).nodes) columns[node.id] = node.column;
    EXPECT_EQ(columns["z4"], 1);
    EXPECT_EQ(columns["z5"], 2);
    EXPECT_EQ(columns["z11"], 3);
}

}  // namespace
}  // namespace lh::test
