// Every word a player reads is large enough to read on a phone: on an 844 by 390 phone with the
// advert banner up the 800 by 480 stage is shown 582 by 349 CSS pixels (0.73 of its size), and a
// type size of 15 stage pixels comes to 11 CSS pixels there. The levels are played through by
// their walkthroughs (from the title through the level select, the intro page, the room views,
// close-ups and captions to the complete page, and out through the exit dialog), and after every
// tap, drag and wait each text drawn on the stage is measured. Words too small for a room view
// are drawn there as plain marks and read in its close-up.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "platform/draw_list.h"
#include "tests/levels/stage_texts.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"

namespace lh::test {
namespace {

constexpr double kSmallestText = 15;  // stage pixels of type size

// Texts too small to read, by their words, with where they were first met.
using Faults = std::map<std::string, std::string>;

// Returns how many texts were there to be read.
int measure(const DrawList& list, const std::string& when, Faults& faults) {
    int read = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const TextItem* t = wordsAt(list, i);
        if (!t) continue;
        const double size = t->size * t->scaleY;
        const double w = t->width * t->scaleX;
        const bool onStage = t->x < Stage::kWidth && t->y < Stage::kHeight && t->x + w > 0 && t->y + size > 0;
        if (!onStage || coveredLater(list, i, {t->x + w / 2, t->y + size / 2})) continue;
        ++read;
        if (size < kSmallestText - 0.01 && !faults.count(t->text)) {
            std::ostringstream why;
            why.precision(3);
            why << size << " px at (" << t->x << ", " << t->y << "), " << when;
            faults[t->text] = why.str();
        }
    }
    return read;
}

TEST(TextSize, ATextUnderAShadeIsNotReadAndASmallOneIsFound) {
    DrawList list;
    TextItem small;
    small.text = "Back";
    small.x = 100, small.y = 100, small.size = 12, small.width = 80;
    list.add(small);
    Faults faults;
    EXPECT_EQ(measure(list, "here", faults), 1);
    EXPECT_EQ(faults.count("Back"), 1u);
    list.add(FillItem{{{0, 0}, {800, 0}, {800, 480}, {0, 480}}, {0, 0, 0, 160}, 1});
    faults.clear();
    EXPECT_EQ(measure(list, "here", faults), 0) << "shaded over by a dialog";
    DrawList big;
    small.size = 10, small.scaleX = small.scaleY = 1.5;  // a small size scaled up is read at 15
    big.add(small);
    EXPECT_EQ(measure(big, "here", faults), 1);
    EXPECT_TRUE(faults.empty());
}

class EveryText : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryText, EveryWordOnEveryScreenIsLargeEnoughToRead) {
    Faults faults;
    int texts = 0;
    playWalkthrough(GetParam(), "text-size", [&](HeadlessGame& game, const runner::Command&, const std::string& when) {
        texts += measure(buildDrawList(game.game.stage()), when, faults);
    });
    EXPECT_GT(texts, 100) << "the walkthrough met few texts";
    for (const auto& [words, why] : faults) ADD_FAILURE() << '"' << words << "\": " << why;
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, EveryText,
                         ::testing::ValuesIn(walkthroughScripts({"level1-exit-dialog.txt"})), scriptCaseName);

// The screens no walkthrough stands on: the home dialog and the no-network pop-up.
struct Screen {
    const char* name;
    const char* steps;  // runner lines after a new game of level 1
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.name; }

class Level1 : public PlayTest {
public:
    Level1() : PlayTest(1) {}
    void TestBody() override {}
};

class ScreenText : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenText, EveryWordIsLargeEnoughToRead) {
    Level1 game;
    game.newGame();
    game.run(GetParam().steps);
    Faults faults;
    EXPECT_GT(measure(buildDrawList(game.g->game.stage()), GetParam().name, faults), 0);
    for (const auto& [words, why] : faults) ADD_FAILURE() << '"' << words << "\": " << why;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenText,
                         ::testing::Values(Screen{"home_dialog", "tap-clip StartGameMc/MainGameMc1/HOME_BTN\nwait 600"},
                                           Screen{"no_network", "network off\nwait 2500"},
                                           Screen{"hint", "tap-clip StartGameMc/MainGameMc1/HINT_BTN\nwait 600"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
