// The lifecycle's events, taken in orders the game's flows can bring (and some only a script
// can), each followed by what the shell's dump shows of it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/lifecycle_state.h"

namespace lh::test {
namespace {

// The nine flags the dump shows, in its order: GAME_DEACTIVE, isBackground, BackPressed,
// ExitAdShow, LoadOnce, OnLoaderComplete, LevelCompletbg, FinalAdShow, adIsshowed.
std::string flags(const Lifecycle& l) {
    std::string out;
    // The position in this list is the position in the string, so reordering it would invalidate
    // every expected value below. "001100000", for example, means that backKeyWaiting() and
    // exitDialogAfterInterstitial() are true and the rest false.
    for (bool b : {l.inBackground(), l.exitDialogUp(), l.backKeyWaiting(), l.exitDialogAfterInterstitial(),
                   l.loaderWaitsForExitDialog(), l.loaderWaitsInBackground(), l.levelFinished(), l.adBreakRunning(),
                   l.adBreakShown()})
        out += b ? '1' : '0';
    return out;
}

struct Flow {
    // Also used as the GoogleTest test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Pointers to Lifecycle members that take no arguments and return nothing; an event of any
    // other shape does not fit in this table.
    std::vector<void (Lifecycle::*)()> events;
    std::vector<std::string> after;  // flags() after each event
};

// Each string is the whole state after its event, not just the change. In the second flow
// deactivated() turns "001100000" into "101100000", then resumed() clears the background and key
// flags but leaves the fourth, giving "000100000": the dialog is still owed once its interstitial
// is gone.
const Flow kFlows[] = {
    {"BackKeyDuringPlayWaitsForTheInterstitialThenTheDialog",
     {&Lifecycle::backKeyPressed, &Lifecycle::exitDialogAwaitsInterstitial, &Lifecycle::interstitialGoneBeforeExitDialog,
      &Lifecycle::exitDialogShown, &Lifecycle::exitDialogAnswered},
     {"001000000", "001100000", "001000000", "011000000", "000000000"}},
    {"ResumeLetsTheKeyGoButNotTheDialogItsInterstitialBrings",
     {&Lifecycle::backKeyPressed, &Lifecycle::exitDialogAwaitsInterstitial, &Lifecycle::deactivated, &Lifecycle::resumed,
      &Lifecycle::interstitialGoneBeforeExitDialog, &Lifecycle::exitDialogShown, &Lifecycle::backKeyPressed},
     {"001000000", "001100000", "101100000", "000100000", "000000000", "010000000", "011000000"}},
    {"AnsweringTheDialogKeepsAnInterstitialStillAwaited",
     {&Lifecycle::exitDialogAwaitsInterstitial, &Lifecycle::exitDialogAnswered, &Lifecycle::exitDialogShown},
     {"000100000", "000100000", "010000000"}},
    {"TheLoaderHeldForBothIsLetGoOneAtATime",
     {&Lifecycle::loaderHeldInBackground, &Lifecycle::loaderHeldForExitDialog, &Lifecycle::loaderLetGoFromBackground,
      &Lifecycle::loaderHeldInBackground, &Lifecycle::loaderLetGoByExitDialog, &Lifecycle::loaderLetGoFromBackground},
     {"000001000", "000011000", "000010000", "000011000", "000001000", "000000000"}},
    {"TheDoorAndTheAdBreak",
     {&Lifecycle::doorOpened, &Lifecycle::adBreakStarted, &Lifecycle::adBreakEnded, &Lifecycle::adBreakMarkedShown,
      &Lifecycle::adBreakDueAgain, &Lifecycle::newGameStarted},
     {"000000100", "000000110", "000000100", "000000101", "000000100", "000000000"}},
    {"ABreakRunningOnceShownKeepsBothMarks",
     {&Lifecycle::adBreakMarkedShown, &Lifecycle::adBreakStarted, &Lifecycle::adBreakDueAgain, &Lifecycle::adBreakMarkedShown,
      &Lifecycle::adBreakEnded},
     {"000000001", "000000011", "000000010", "000000011", "000000001"}},
};

// Makes a failure show the flow's name; without it GoogleTest would print the struct as raw bytes.
void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }

class LifecycleFlows : public ::testing::TestWithParam<Flow> {};

TEST_P(LifecycleFlows, EachEventLeavesTheFlagsTheDumpShows) {
    const Flow& flow = GetParam();
    // An ASSERT, because the loop indexes both lists with the same counter and must not start when
    // one is shorter.
    ASSERT_EQ(flow.events.size(), flow.after.size());
    // One object lives through the whole flow, so a wrong flag can carry over into later events;
    // the first failing event is the one to look at.
    Lifecycle life;
    EXPECT_EQ(flags(life), "000000000");
    EXPECT_TRUE(life.undisturbed());
    for (std::size_t i = 0; i < flow.events.size(); ++i) {
        (life.*flow.events[i])();
        EXPECT_EQ(flags(life), flow.after[i]) << "after event " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Events, LifecycleFlows, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifecycleQuestions, AnInterstitialWaitsForNoDialogNoKeyAndTheGameInFront) {
    Lifecycle life;
    life.backKeyPressed();
    EXPECT_FALSE(life.undisturbed()) << "the key's answer is pending";
    // Showing the dialog does not clear the waiting key; answering it clears both, as the first
    // flow in the table shows ("011000000" to "000000000"). That is why undisturbed() is asked
    // again only after the answer.
    life.exitDialogShown();
    life.exitDialogAnswered();
    EXPECT_TRUE(life.undisturbed());
    life.deactivated();
    EXPECT_FALSE(life.undisturbed());
    life.resumed();
    EXPECT_TRUE(life.undisturbed());
}

}  // namespace
}  // namespace lh::test
