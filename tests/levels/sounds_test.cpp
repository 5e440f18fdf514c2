// What the player hears: each level's walkthrough played a line at a time, every step's
// sounds held against what that step did (an item taken, a puzzle solved, the door, the
// complete page); a wrong drop and a spoiling press sound "Wrong"; with sound off the game
// plays nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/levels/level1_fixture.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"
#include "zoomshots/puzzles.h"

namespace lh::test {
namespace {

// The level whose walkthrough is played.
class WalkthroughSounds : public ::testing::TestWithParam<int> {};

// A play fixture built by hand inside another test, because the level number comes from that
// test's parameter. GoogleTest never runs this object itself, so the empty TestBody is there only
// to make the class concrete.
class Player : public PlayTest {
public:
    explicit Player(int level) : PlayTest(level) {}
    void TestBody() override {}
};

TEST_P(WalkthroughSounds, EachStepSoundsWhatItDid) {
    Player p(GetParam());
    const auto commands = walkthroughCommands(walkthroughScript(GetParam()));
    ASSERT_FALSE(commands.empty());

    auto count = [&](const std::string& name, std::size_t from) {
        return std::count(p.sounds().begin() + static_cast<std::ptrdiff_t>(from), p.sounds().end(), name);
    };
    int takenBefore = 0, solvedBefore = 0;
    bool doorBefore = false, completeBefore = false;
    std::set<std::string> heard;
    for (const auto& c : commands) {
        const std::size_t from = p.sounds().size();
        p.r->step(c);
        const LevelStateView* level = p.level();
        if (!level) continue;
        SCOPED_TRACE("script line " + std::to_string(c.line));
        int taken = 0, solved = 0;
        for (int t : level->takenFlags()) taken += t == 1;
        for (const auto& shot : level->tables().zoomShots)
            if (shot.puzzle && shot.puzzle->solvedFlag() > 0) solved += level->flag(shot.puzzle->solvedFlag()) == 1;
        const bool door = p.shell().lifecycle().levelFinished();
        // The complete page counts once it is seen: not while the ad break's advert covers it.
        const bool complete = level->levelClip() && level->levelClip()->currentLabel() == "FinalPage" &&
                              p.state()["ads"]["interstitial"] != "shown";

        EXPECT_EQ(count("Take", from), std::max(0, taken - takenBefore)) << "one pick-up sound per item taken";
        if (solved > solvedBefore) {
            EXPECT_GE(count("Solved", from), 1) << "a puzzle gave way in silence";
        }
        EXPECT_EQ(count("Door", from), door && !doorBefore ? 1 : 0);
        EXPECT_EQ(count("Complete", from), complete && !completeBefore ? 1 : 0);
        EXPECT_EQ(count("Wrong", from), 0) << "the walkthrough makes no wrong move";
        for (std::size_t i = from; i < p.sounds().size(); ++i) heard.insert(p.sounds()[i]);
        takenBefore = taken, solvedBefore = solved, doorBefore = door, completeBefore = complete;
    }
    EXPECT_TRUE(completeBefore) << "the walkthrough reaches the complete page";
    for (const char* name : {"Button", "Take", "Drop", "Solved", "Door", "Complete"})
        EXPECT_TRUE(heard.count(name)) << name << " never sounded";
}

INSTANTIATE_TEST_SUITE_P(Levels, WalkthroughSounds, ::testing::ValuesIn(levelNumbers()), levelCaseName);

// The complete page's chime sounds as the page shows, after the ad break's advert has gone,
// not under the advert. Waits are played in frame-sized steps to catch the moment.
TEST_P(WalkthroughSounds, TheCompleteChimeSoundsWhenThePageShowsNotUnderTheAdvert) {
    Player p(GetParam());
    bool heard = false;
    for (auto c : walkthroughCommands(walkthroughScript(GetParam()))) {
        std::int64_t left = c.op == runner::Op::Wait ? c.ms : 0;
        do {
            if (c.op == runner::Op::Wait) c.ms = std::min<std::int64_t>(left, 33), left -= c.ms;
            const std::size_t from = p.sounds().size();
            p.r->step(c);
            if (std::find(p.sounds().begin() + static_cast<std::ptrdiff_t>(from), p.sounds().end(), "Complete") ==
                p.sounds().end())
                continue;
            SCOPED_TRACE("script line " + std::to_string(c.line));
            EXPECT_FALSE(heard) << "the chime sounds twice";
            heard = true;
            EXPECT_NE(p.state()["ads"]["interstitial"], "shown") << "the chime sounds under the advert";
            EXPECT_EQ(p.clip("")->currentLabel(), "FinalPage");
        } while (left > 0);
    }
    EXPECT_TRUE(heard);
}

class Level1Sounds : public Level1Test {};

TEST_F(Level1Sounds, AWrongDropSoundsAndSlidesHome) {
    newGame();
    grant({}, {1});
    const std::size_t before = sounds().size();
    PlayTest::drag(1, "Clip1/m3");  // a zoom shot's closed view takes nothing
    // Stops unless the drop added exactly one sound, so the next line surely looks at this drop's
    // own.
    ASSERT_EQ(sounds().size(), before + 1);
    EXPECT_EQ(lastSound(), "Wrong");
    EXPECT_FALSE(clip(icon(1))->visible()) << "still on its way back";
    wait(300);
    EXPECT_TRUE(clip(icon(1))->visible());
    EXPECT_TRUE(held(1));
}

TEST(SoundSetting, OffKeepsTheWholeGameSilent) {
    const auto data = scratchDir("silent");
    Settings quiet;
    quiet.soundOn = false;
    {
        // The inner block ends the game before its data directory is removed.
        HeadlessGame g{data, quiet};
        std::ostringstream out;
        runner::Runner r{g, out};
        // This same script must sound all six names in the walkthrough test, so silence here comes
        // from the setting.
        ASSERT_NO_THROW(r.run(walkthroughCommands("level1.txt")));
        EXPECT_TRUE(g.device.sound.played().empty());
        EXPECT_EQ(runner::dumpState(g)["sounds"], 0);
    }
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace lh::test
