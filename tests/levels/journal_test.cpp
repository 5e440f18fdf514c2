// The clue journal: what each level's walkthrough writes in it (every clue close-up met, once
// per state, in order, and nothing else), its pictures drawn again the same as the close-up
// was shown, the journal kept over a save and a continue and emptied by a new game, and a
// damaged journal in the store set aside as any other damage is.
#include <fstream>
#include <iostream>

#include "engine/journal.h"
#include "engine/journal_layer.h"
#include "platform/draw_list.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/registered_levels.h"

namespace lh::test {
namespace {

struct LevelJournal {
    int level;
    std::vector<std::string> entries;  // as the walkthrough finds them, close-up:state
};

void PrintTo(const LevelJournal& j, std::ostream* out) { *out << "level " << j.level; }

}  // namespace
}  // namespace lh::test

namespace lh {
// A journal in a failure: its entries by close-up and state.
void PrintTo(const Journal& j, std::ostream* out) {
    for (const JournalEntry& e : j.entries()) *out << e.key() << " ";
}
}  // namespace lh

namespace lh::test {
namespace {

// Read off the walkthroughs and checked against the levels' sheets: each clue close-up before
// and after its step (a reveal "a1" then "a3"; a lamp replayed rests on "a5"), a lens stand's
// paint ring part of its state, the signal box's puzzle ("a2") between its lid and its answer.
const LevelJournal kJournals[] = {
    {1, {"m18:a1", "m18:a3", "m26:a1", "m12:a1+green", "m12:a3+green", "m14:a1+pink", "m14:a3+pink", "m16:a1+yellow",
         "m16:a3+yellow", "m4:a1", "m4:a3", "m20:a1", "m20:a3", "in_1:a1", "in_1:a3", "m15:a1", "m15:a2", "m15:a4",
         "m11:a1", "m11:a3", "m6:a1", "m6:a5"}},
    {2, {"m17:a1", "m17:a3", "m18:a1", "m18:a3", "m4:a1", "m4:a2", "m4:a4", "m11:a1", "m11:a2", "m11:a4", "m10:a1",
         "m10:a3", "m15:a1", "m15:a3", "m19:a1", "m19:a3", "m2:a1", "m2:a3", "m1:a1", "m1:a5", "m23:a1", "m23:a3",
         "m25:a1", "m25:a3", "in_1:a1", "in_1:a3", "in_2:a1"}},
    {3, {"m7:a1", "m18:a1", "m17:a1", "m3:a1", "m3:a3", "m6:a1", "m6:a3", "m15:a1", "m15:a3", "m8:a1", "m8:a3",
         "m4:a1", "m4:a3", "m22:a1", "m22:a3"}},
};

const LevelStateView* levelOf(HeadlessGame& game, int n) { return levelState(game.game.shell().builtLevel(n)); }

// The close-up an entry was taken of, as it is shown now; none when it is not.
ClipPtr shownView(const LevelStateView& level, const std::string& view) {
    if (view.rfind("in_", 0) == 0) {
        ClipPtr win = level.levelClip()->child("IN_WIN_PAN");
        return win && win->currentLabel() == "a" + view.substr(3) ? win->child(view) : nullptr;
    }
    return level.openShot() > 0 && view == "m" + std::to_string(level.openShot()) ? level.openShotClip() : nullptr;
}

// Whether a clip in it plays (ambient motion, which a picture shows at one of its frames).
bool playsOn(const Clip& c) {
    if (c.isPlaying()) return true;
    return std::any_of(c.children().begin(), c.children().end(), [](const ClipPtr& k) { return playsOn(*k); });
}

class JournalWalk : public ::testing::TestWithParam<LevelJournal> {};

TEST_P(JournalWalk, EveryClueCloseUpMetAddsOneEntryPerStateInOrderAndNothingElseDoes) {
    const LevelJournal& expected = GetParam();
    const int n = expected.level;
    std::vector<std::string> found;
    std::size_t seen = 0;
    int pictures = 0;
    playWalkthrough(walkthroughScript(n), "journal", [&](HeadlessGame& game, const runner::Command&,
                                                                           const std::string& where) {
        const LevelStateView* level = levelOf(game, n);
        if (!level) return;
        const auto& entries = level->journal().entries();
        if (entries.size() < seen) {
            // Only the complete page starts the tables over.
            EXPECT_EQ(level->levelClip()->currentLabel(), "FinalPage") << where;
            EXPECT_TRUE(entries.empty()) << where;
            seen = 0;
            return;
        }
        const auto views = clueViews(level->tables());
        for (std::size_t i = seen; i < entries.size(); ++i) {
            const JournalEntry& e = entries[i];
            found.push_back(e.key());
            EXPECT_NE(std::find(views.begin(), views.end(), e.view), views.end()) << e.key() << " " << where;
            EXPECT_FALSE(e.caption.empty()) << e.key() << " " << where;
            ClipPtr live = shownView(*level, e.view);
            ASSERT_TRUE(live) << e.key() << " was written while its close-up was not shown, " << where;
            // Drawn again from its pose, a close-up is the close-up as shown; and what was kept
            // is its pose now, unless something in it plays on by itself (a flame, a beam).
            const JournalPose now = poseOf(*live);
            ClipPtr again = clipFromPose(game.game.stage().library(), now);
            ASSERT_TRUE(again) << e.key();
            again->setPosition(live->x(), live->y());
            again->setScale(live->scaleX(), live->scaleY());
            if (!playsOn(*live)) {
                EXPECT_TRUE(buildDrawList(*again).items == buildDrawList(*live).items)
                    << e.key() << " drawn again differs, " << where;
                EXPECT_TRUE(now == e.pose) << e.key() << " kept otherwise than shown, " << where;
            }
            ++pictures;
        }
        seen = entries.size();
    });
    EXPECT_EQ(found, expected.entries);
    EXPECT_EQ(pictures, static_cast<int>(expected.entries.size()));
}

INSTANTIATE_TEST_SUITE_P(Levels, JournalWalk, ::testing::ValuesIn(kJournals),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// Every close-up the journal keeps is one of the level's; every one of them is met on the way.
TEST(JournalViews, AreTheLevelsCluesEachMetByItsWalkthrough) {
    for (const LevelJournal& j : kJournals) {
        SCOPED_TRACE(j.level);
        const auto views = clueViews(gameLevelTables(j.level));
        for (const std::string& v : views) {
            const bool met = std::any_of(j.entries.begin(), j.entries.end(),
                                         [&](const std::string& e) { return e.rfind(v + ":", 0) == 0; });
            EXPECT_TRUE(met) << v << " is never written";
        }
    }
}

// ---------------------------------------------------------------------------- kept with the level

class JournalKept : public ::testing::TestWithParam<int> {};

class JournalPlay : public PlayTest {
public:
    explicit JournalPlay(int n) : PlayTest(n) {}
    void TestBody() override {}
    // Plays the level's walkthrough up to where its journal holds `entries` entries, at rest.
    void playUntil(std::size_t entries) {
        for (const auto& c : walkthroughCommands(walkthroughScript(n))) {
            run(std::vector<runner::Command>{c});
            if (level() && level()->journal().entries().size() >= entries && inputOn() && movesTheGame(c)) return;
        }
        FAIL() << "the walkthrough ended first";
    }
    void leaveByHome() {
        tap("HOME_BTN");
        tap("HomeMc/hmeYesBtn");
        ASSERT_EQ(shell().builtLevel(n), nullptr);
    }
    void backToIntroPage() { run("tap-clip L" + std::to_string(n) + "\nwait 3000"); }
    nlohmann::json stored() { return state()["stores"]["Lanternhall_0" + std::to_string(n)]; }
};

TEST_P(JournalKept, SavedAndContinuedMidLevelTheJournalIsTheSameAndANewGameEmptiesIt) {
    JournalPlay play(GetParam());
    play.playUntil(kJournals[GetParam() - 1].entries.size() / 2);
    const Journal before = play.level()->journal();
    ASSERT_FALSE(before.empty());
    play.leaveByHome();
    EXPECT_EQ(play.stored()["journal"], before.toJson());
    play.backToIntroPage();
    ASSERT_EQ(play.clip("LOADBTN")->currentFrame(), 2);
    play.tap("LOADBTN");
    EXPECT_EQ(play.level()->journal(), before) << "continued, the journal is the one saved";
    play.leaveByHome();
    play.backToIntroPage();
    play.tap("Play_level");
    EXPECT_TRUE(play.level()->journal().empty()) << "a new game starts an empty journal";
    play.leaveByHome();
    EXPECT_EQ(play.stored()["journal"], nlohmann::json::array());
}

INSTANTIATE_TEST_SUITE_P(Levels, JournalKept, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST(JournalKeptOverARestart, TheApplicationStartedAgainContinuesWithTheSameJournal) {
    JournalPlay play(1);
    play.playUntil(6);
    const Journal before = play.level()->journal();
    play.leaveByHome();
    play.restart();
    play.toIntroPage();
    play.tap("LOADBTN");
    EXPECT_EQ(play.level()->journal(), before);
}

// Saved with a lens stand open after its lens went in, and the journal taken out of the store:
// the game continued writes only what it shows, the stand as it rests now, not the first frame
// the room sets it up on.
TEST(JournalKeptOverARestart, AStoreWithoutTheJournalContinuesWritingOnlyWhatItShows) {
    JournalPlay play(1);
    play.playUntil(7);
    ASSERT_EQ(play.level()->journal().entries().back().key(), "m14:a3+pink");
    play.leaveByHome();
    const auto file = play.dataDir / "Lanternhall_01.json";
    nlohmann::json saved = nlohmann::json::parse(std::ifstream(file));
    saved.erase("journal");
    saved["version"] = 1;
    std::ofstream(file, std::ios::trunc) << saved.dump();
    play.restart();
    play.toIntroPage();
    play.tap("LOADBTN");
    ASSERT_EQ(play.level()->openShot(), 14);
    std::vector<std::string> keys;
    for (const auto& e : play.level()->journal().entries()) keys.push_back(e.key());
    EXPECT_EQ(keys, std::vector<std::string>{"m14:a3+pink"});
}

TEST(JournalKeptOverARestart, PlayAgainEmptiesTheJournal) {
    JournalPlay play(1);
    const auto commands = walkthroughCommands(walkthroughScript(1));
    for (const auto& c : commands) play.run(std::vector<runner::Command>{c});
    ASSERT_EQ(play.clip("")->currentLabel(), "FinalPage");
    play.tap("again_btn");
    EXPECT_TRUE(play.level()->journal().empty());
}

TEST(JournalDamage, ADamagedEntryListSetsTheStoreAsideAndOffersANewGameOnly) {
    using J = nlohmann::json;
    struct Damage {
        const char* what;
        std::function<void(J&)> damage;
        const char* why;  // what the message says is wrong
    };
    const std::vector<Damage> damages = {
        {"not a list", [](J& j) { j = "my notes"; }, "key journal is not a list of entries"},
        {"entry not an object", [](J& j) { j[0] = 3; }, "key journal entry 1 is not an object"},
        {"no such close-up", [](J& j) { j[1]["view"] = "m3"; }, "key journal entry 2 names 'm3', which is no close-up"},
        {"entry twice", [](J& j) { j.push_back(j[0]); }, "repeats m18:a1"},
        {"state missing", [](J& j) { j[0].erase("state"); }, "key journal entry 1 has no text 'state'"},
        {"picture without symbol", [](J& j) { j[0]["pose"].erase("s"); }, "has a picture without its symbol's name"},
        {"clips short of their counts", [](J& j) { j[0]["pose"]["n"].erase(j[0]["pose"]["n"].size() - 1); },
         "clips end before their parents' counts"},
        {"clips left over", [](J& j) { j[0]["pose"]["n"].push_back(J::array({1, 1, 0})); }, "clips left over"},
        {"frame not a number", [](J& j) { j[0]["pose"]["n"][0][0] = "two"; }, "without a frame number"},
    };
    for (const auto& [what, damage, why] : damages) {
        SCOPED_TRACE(what);
        JournalPlay play(1);
        play.playUntil(3);
        play.leaveByHome();
        const auto file = play.dataDir / "Lanternhall_01.json";
        J saved = J::parse(std::ifstream(file));
        damage(saved["journal"]);
        std::ofstream(file, std::ios::trunc) << saved.dump();
        std::ostringstream said;
        auto* usual = std::cerr.rdbuf(said.rdbuf());
        play.restart();
        play.toIntroPage();
        std::cerr.rdbuf(usual);
        EXPECT_EQ(play.clip("LOADBTN")->currentFrame(), 1);
        EXPECT_TRUE(play.level()->journal().empty());
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-1"));
        EXPECT_NE(said.str().find(why), std::string::npos) << said.str();
    }
}

// ---------------------------------------------------------------------------- the layer

TEST(JournalLayerPlay, OpensOverTheRoomNewestFirstShowsAnEntryAndClosesByBackWithTheCountersStill) {
    JournalPlay play(1);
    play.playUntil(10);
    const LevelStateView& level = *play.level();
    const auto& entries = level.journal().entries();
    const int score = level.score(), time = level.timeCount();
    play.tap("JOURNAL_BTN");
    ASSERT_TRUE(level.journalUp());
    EXPECT_EQ(play.state()["level"]["journal_up"], true);
    // Newest first, eight to a page, each cell with its caption and a picture in it.
    EXPECT_EQ(level.journalLayer().entryAt(1), static_cast<int>(entries.size()) - 1);
    EXPECT_EQ(*play.clip("JOURNAL_MC/je1")->text(), entries.back().caption);
    EXPECT_EQ(play.clip("JOURNAL_MC/je1")->children().size(), play.clip("JOURNAL_MC/je2")->children().size());
    EXPECT_FALSE(play.clip("JOURNAL_MC/jePrev")->visible());
    EXPECT_TRUE(play.clip("JOURNAL_MC/jeNext")->visible());
    play.wait(5000);
    EXPECT_EQ(level.score(), score) << "the counters stand still under the journal";
    EXPECT_EQ(level.timeCount(), time);
    // Nothing of the room answers under it.
    play.tap("HOME_BTN");
    EXPECT_FALSE(play.shell().homeDialogUp());
    play.tap("JOURNAL_MC/jeNext");
    EXPECT_EQ(level.journalLayer().page(), 1);
    EXPECT_EQ(level.journalLayer().entryAt(1), static_cast<int>(entries.size()) - 9);
    EXPECT_FALSE(play.clip("JOURNAL_MC/je3")->visible()) << "ten entries: two on the second page";
    play.tap("JOURNAL_MC/je2");
    ASSERT_TRUE(play.clip("JOURNAL_MC/jeBig")->visible());
    // At the size of its close-up, where the close-up stood.
    ASSERT_EQ(play.clip("JOURNAL_MC/jeBig/jeBigPicture")->children().size(), 1u);
    const ClipPtr big = play.clip("JOURNAL_MC/jeBig/jeBigPicture")->children()[0];
    EXPECT_EQ(big->symbol().name, entries[0].pose.symbol);
    EXPECT_DOUBLE_EQ(big->stageTransform().a, entries[0].pose.scaleX);
    // The back key closes the close-up, then the journal, and then is the game's again.
    play.run("key back");
    EXPECT_FALSE(play.clip("JOURNAL_MC/jeBig")->visible());
    EXPECT_TRUE(level.journalUp());
    play.run("key back");
    EXPECT_FALSE(level.journalUp());
    play.wait(2000);
    EXPECT_GT(level.score(), score);
    play.tap("JOURNAL_BTN");
    play.tap("JOURNAL_MC/jeClose");
    EXPECT_FALSE(level.journalUp());
    EXPECT_EQ(level.journal().entries().size(), 10u) << "looking at the journal writes nothing in it";
}

}  // namespace
}  // namespace lh::test
