// Captions say what is true of what they stand by, where they can be read: a caption that asks
// for something goes once it is done, a caption keeps off the parts it names, and a room view
// shows what its close-up left there. Each case plays a level's walkthrough up to a line, and
// looks at the stage then.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "platform/draw_list.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

// The texts drawn on the stage with these words, there to be read (at least 0.4 of full strength).
std::vector<TextItem> drawn(HeadlessGame& game, const std::string& words) {
    std::vector<TextItem> out;
    for (const auto& item : buildDrawList(game.game.stage()).items)
        if (const auto* t = std::get_if<TextItem>(&item))
            if (t->text == words && t->alpha * t->color.a / 255.0 >= 0.4) out.push_back(*t);
    return out;
}

// Where a line's letters stand: DejaVu Sans is about 0.58 of its size wide a letter.
Rect letters(const TextItem& t) {
    const double w = 0.58 * t.size * t.scaleX * static_cast<double>(t.text.size());
    const double box = t.width * t.scaleX;
    const double x = t.align == TextAlign::Centre ? t.x + (box - w) / 2 : t.align == TextAlign::Right ? t.x + box - w : t.x;
    return {x, t.y, w, t.size * t.scaleY};
}

ClipPtr at(HeadlessGame& game, const std::string& path) { return game.game.stage().root()->find(path); }

bool hasSymbol(const Clip& c, const std::string& name) {
    if (c.visible() && c.symbol().name == name) return true;
    for (const auto& child : c.children())
        if (child->visible() && hasSymbol(*child, name)) return true;
    return false;
}

struct Case {
    const char* name;
    const char* walkthrough;
    int upto;           // the walkthrough is played to this line, that line included
    const char* steps;  // runner lines played after it
    std::function<void(HeadlessGame&)> check;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void gone(HeadlessGame& game, const std::string& words) {
    EXPECT_TRUE(drawn(game, words).empty()) << '"' << words << "\" is still shown";
}

void clearOf(HeadlessGame& game, const std::string& words, const std::string& path) {
    const auto texts = drawn(game, words);
    ASSERT_EQ(texts.size(), 1u) << '"' << words << "\" is not shown";
    const auto clip = at(game, path);
    ASSERT_NE(clip, nullptr) << path;
    const Rect a = letters(texts[0]), b = clip->stageBounds();
    EXPECT_TRUE(a.intersection(b).empty()) << '"' << words << "\" at (" << a.x << ", " << a.y << ", " << a.w << "x" << a.h
                                           << ") crosses " << path << " at (" << b.x << ", " << b.y << ", " << b.w << "x"
                                           << b.h << ")";
}

const std::string L1 = "StartGameMc/MainGameMc1/";

class Captions : public ::testing::TestWithParam<Case> {};

TEST_P(Captions, SayWhatIsTrueWhereItCanBeRead) {
    const Case& c = GetParam();
    auto commands = walkthroughCommands(c.walkthrough);
    std::erase_if(commands, [&](const runner::Command& k) { return k.line > c.upto; });
    for (const auto& k : runner::parseScript(c.steps)) commands.push_back(k);
    const auto data = scratchDir("captions");
    {
        HeadlessGame game(data);
        std::ostringstream out;
        runner::Runner run(game, out);
        for (const auto& k : commands) ASSERT_NO_THROW(run.step(k)) << k.text;
        c.check(game);
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Level1, Captions,
    ::testing::Values(
        Case{"crank_turned", "level1.txt", 114, "",
             [](HeadlessGame& g) {
                 ASSERT_EQ(at(g, L1 + "Clip1/m4/m4_1")->currentLabel(), "a3");
                 gone(g, "turn to show");
             }},
        Case{"crank_not_yet_in", "level1.txt", 112, "", [](HeadlessGame& g) { EXPECT_EQ(drawn(g, "turn to show").size(), 1u); }},
        Case{"letter_rubbed", "level1.txt", 241, "",
             [](HeadlessGame& g) {
                 ASSERT_EQ(at(g, L1 + "IN_WIN_PAN/in_1")->currentLabel(), "a3");
                 gone(g, "(rub something dark over it)");
             }},
        Case{"letter_not_yet_rubbed", "level1.txt", 235, "",
             [](HeadlessGame& g) { EXPECT_EQ(drawn(g, "(rub something dark over it)").size(), 1u); }},
        Case{"cog_missing_clear_of_its_ring", "level1.txt", 306, "",
             [](HeadlessGame& g) { clearOf(g, "a cog is missing", L1 + "Clip3/m29/m29_1/hitMc"); }},
        Case{"stove_burns_in_the_room", "level1.txt", 232, "",
             [](HeadlessGame& g) {
                 ASSERT_EQ(at(g, L1)->currentLabel(), "a3");
                 const auto closed = at(g, L1 + "Clip3/m23/m23_2");
                 ASSERT_NE(closed, nullptr);
                 EXPECT_TRUE(hasSymbol(*closed, "L1Flame")) << "the room shows the stove without the fire its close-up lit";
             }}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string L2 = "StartGameMc/MainGameMc2/";

INSTANTIATE_TEST_SUITE_P(
    Level2, Captions,
    ::testing::Values(
        Case{"rack_full", "level2.txt", 177, "",
             [](HeadlessGame& g) {
                 for (const char* glass : {"red glass", "green glass", "blue glass"})
                     EXPECT_EQ(drawn(g, glass).size(), 1u) << glass;
             }},
        Case{"rug_answers_a_tap", "level2.txt", 19, "tap-clip StartGameMc/MainGameMc2/Clip1/say4\nwait 300",
             [](HeadlessGame& g) { EXPECT_EQ(drawn(g, "A worn rug. Nothing is hidden under it.").size(), 1u); }},
        Case{"rug_remark_goes_again", "level2.txt", 19, "tap-clip StartGameMc/MainGameMc2/Clip1/say4\nwait 3000",
             [](HeadlessGame& g) { gone(g, "A worn rug. Nothing is hidden under it."); }},
        Case{"rack_emptied", "level2.txt", 187, "",
             [](HeadlessGame& g) {
                 ASSERT_EQ(at(g, L2 + "Clip1/m3/m3_1")->currentLabel(), "a4");
                 gone(g, "A rack for three coloured lamp glasses.");
                 for (const char* glass : {"red glass", "green glass", "blue glass"}) gone(g, glass);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string L3 = "StartGameMc/MainGameMc3/";

// A remark's caption lies over the clockwork bird for a while: a tap there still opens the bird.
INSTANTIATE_TEST_SUITE_P(
    Level3, Captions,
    ::testing::Values(Case{"a_remark_lets_taps_through", "level3.txt", 20,
                           "tap-clip StartGameMc/MainGameMc3/Clip2/say2\nwait 200\ntap 460 217\nwait 300",
                           [](HeadlessGame& g) {
                               ASSERT_EQ(drawn(g, "A slit of night sky, thick with stars.").size(), 1u);
                               EXPECT_EQ(at(g, L3 + "Clip2/m13")->currentFrame(), 2) << "the bird did not open";
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// The level select's note on locked rooms names the rooms still locked, and goes once none is.
INSTANTIATE_TEST_SUITE_P(
    Shell, Captions,
    ::testing::Values(
        Case{"both_rooms_locked", "level2.txt", 7, "",
             [](HeadlessGame& g) { EXPECT_EQ(drawn(g, "Rooms 2 and 3 open after a short video.").size(), 1u); }},
        Case{"room_2_opened", "level2.txt", 13, "",
             [](HeadlessGame& g) {
                 gone(g, "Rooms 2 and 3 open after a short video.");
                 EXPECT_EQ(drawn(g, "Room 3 opens after a short video.").size(), 1u);
             }},
        Case{"every_room_open", "level2.txt", 13, "tap-clip L3\ntap-clip level_ad/levelYes\nwait 1200\nads dismiss\nexpect-clip L3 frame 1",
             [](HeadlessGame& g) {
                 gone(g, "Rooms 2 and 3 open after a short video.");
                 gone(g, "Room 3 opens after a short video.");
                 gone(g, "Room 2 opens after a short video.");
             }},
        // With no advert network no video is promised (the dialog's yes opens the room).
        Case{"no_advert_network", "level2.txt", 7,
             "ads available off\ntap-clip L2\ntap-clip level_ad/levelYes\nwait 1200\nexpect-clip L2 frame 1",
             [](HeadlessGame& g) {
                 gone(g, "Room 3 opens after a short video.");
                 EXPECT_EQ(drawn(g, "Room 3 opens when you ask.").size(), 1u);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
