// Each row of the game's level table against what it points at: its art file, alone beside
// the shared level controls, holds everything its tables make the code reach for; its tables are
// there; its walkthrough, where the monkey starts from, reads; its walkthrough page and the
// page's step table are there.
#include <gtest/gtest.h>

#include "app/monkey/walkthrough_starts.h"
#include "assets/validator.h"
#include "engine/level_art_needs.h"
#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

class RegisteredLevel : public ::testing::TestWithParam<LevelEntry> {};

TEST_P(RegisteredLevel, ItsOwnArtFileHoldsWhatItsTablesNeed) {
    const LevelEntry& level = GetParam();
    const LevelData tables = levelTables(level);
    EXPECT_EQ(tables.level, level.number);
    EXPECT_EQ(tables.storeName, level.storeName);
    EXPECT_GT(tables.itemCount, 0) << "a level in the table with no tables is never built";

    const auto assets = scratchDir("registered-art");
    std::filesystem::create_directories(assets / "art");
    for (const std::string& file : {std::string("level_ui.art"), level.artFile})
        std::filesystem::copy_file(defaultAssetDir() / "art" / file, assets / "art" / file);
    Library art = loadArt(assets);
    art::Expectations needs = levelArtNeeds(tables);
    needs.sounds.clear();  // the sounds are the shell's art (shell_art_test)
    for (const auto& p : art::validate(art, needs)) ADD_FAILURE() << level.artFile << ": " << p;
    std::filesystem::remove_all(assets);
}

TEST_P(RegisteredLevel, HasAWalkthroughToStartFrom) {
    EXPECT_NO_THROW(monkey::readWalkthrough(monkey::defaultWalkthroughDir(), GetParam().number));
}

// Its walkthrough page is among the game's own pages, and the game is built with the table of
// what each of the page's steps leaves done (the hint button opens the page at the next step).
TEST_P(RegisteredLevel, ItsWalkthroughPageIsThereWithItsStepTable) {
    const LevelEntry& level = GetParam();
    ASSERT_FALSE(level.walkthroughPage.empty()) << "the game's levels each have a walkthrough page";
    const auto docs = defaultAssetDir() / ".." / "docs";
    EXPECT_TRUE(std::filesystem::is_regular_file(docs / level.walkthroughPage)) << "no docs/" << level.walkthroughPage;
    EXPECT_FALSE(level.walkthroughSteps.empty())
        << "no step table built in: docs/" << std::filesystem::path(level.walkthroughPage).parent_path().string()
        << "/steps.txt (bash scripts/walkthroughs.sh writes it)";
}

INSTANTIATE_TEST_SUITE_P(Levels, RegisteredLevel, ::testing::ValuesIn(gameLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.number); });

}  // namespace
}  // namespace lh::test
