/*
 * Checks the simulated clock and the tweens that run on it. Advancing the scheduler runs due
 * timers and frames; a stage built on that scheduler moves its tweens along with those frames, so
 * the tests need no real waiting. Times are in milliseconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "platform/stage.h"
#include "platform/tweens.h"
#include "tiny_library.h"

namespace lh {
namespace {

TEST(Scheduler, TimersRunInTimeOrderTiesInOrderSet) {
    Scheduler s;
    std::vector<std::string> log;
    s.after(300, [&] { log.push_back("300"); });
    s.after(100, [&] { log.push_back("100a"); });
    s.after(100, [&] { log.push_back("100b"); });
    // The entries record the clock as seen inside the callback: it reads 120 and 240, the due
    // times, not the 250 the advance is heading for.
    auto rep = s.every(120, [&] { log.push_back("rep@" + std::to_string(s.now())); });
    s.advance(250);
    EXPECT_EQ(log, (std::vector<std::string>{"100a", "100b", "rep@120", "rep@240"}));
    s.cancel(rep);
    s.advance(1000);
    // Had the repeat survived cancelling, its runs from 360 on would follow this entry.
    EXPECT_EQ(log.back(), "300");
    EXPECT_EQ(s.now(), 1250);
}

TEST(Scheduler, TimerSetInsideATimerWaitsItsFullDelay) {
    Scheduler s;
    std::int64_t ranAt = -1;
    // The inner delay counts from 100, when the outer timer runs, and both fall within the one
    // advance: 100 + 50 = 150.
    s.after(100, [&] { s.after(50, [&] { ranAt = s.now(); }); });
    s.advance(1000);
    EXPECT_EQ(ranAt, 150);
}

TEST(Scheduler, FramesAtTheFixedRate) {
    Scheduler s;
    int frames = 0;
    s.setFrameTask([&] { ++frames; });
    s.advance(1000);
    EXPECT_EQ(frames, Scheduler::kFramesPerSecond);
}

TEST(Tweens, EasingEndsExactlyAndStartsAtZero) {
    for (Ease e : {Ease::QuadOut, Ease::SineIn, Ease::Linear}) {
        EXPECT_DOUBLE_EQ(ease(e, 0), 0);
        EXPECT_DOUBLE_EQ(ease(e, 1), 1);
    }
    EXPECT_GT(ease(Ease::QuadOut, 0.5), 0.5) << "ease-out is ahead at half time";
    EXPECT_LT(ease(Ease::SineIn, 0.5), 0.5) << "sine-in is behind at half time";
}

TEST(Tweens, ArrivesOnTimeAndNotifiesOnce) {
    Library lib = test::tinyLibrary();
    Scheduler sched;
    Stage stage(lib, sched);
    ClipPtr dot = Clip::create(lib, *lib.find("Dot"));
    stage.setRoot(dot);
    int done = 0;
    std::int64_t doneAt = 0;
    stage.tweens().to(dot, TweenProperty::Y, 399, 500, Ease::SineIn, [&] { ++done; doneAt = sched.now(); });
    sched.advance(250);
    EXPECT_GT(dot->y(), 0);
    // Sine-in is behind at half time, so at 250 of 500 the clip must have covered less than half
    // the way.
    EXPECT_LT(dot->y(), 399 / 2.0);
    sched.advance(1000);
    EXPECT_DOUBLE_EQ(dot->y(), 399);
    EXPECT_EQ(done, 1);
    EXPECT_GE(doneAt, 500);
    // Completion is noticed on a frame, so it may come up to one frame interval after 500; the
    // extra 1 allows for whole-millisecond rounding.
    EXPECT_LT(doneAt, 500 + 1000 / Scheduler::kFramesPerSecond + 1);
}

TEST(Tweens, NewTweenOfTheSamePropertyReplacesTheRunningOne) {
    Library lib = test::tinyLibrary();
    Scheduler sched;
    Stage stage(lib, sched);
    ClipPtr dot = Clip::create(lib, *lib.find("Dot"));
    stage.setRoot(dot);
    std::vector<std::string> done;
    stage.tweens().to(dot, TweenProperty::X, 100, 500, Ease::QuadOut, [&] { done.push_back("first"); });
    stage.tweens().to(dot, TweenProperty::Y, 50, 200, Ease::QuadOut, [&] { done.push_back("y"); });
    sched.advance(100);
    // Replaces the X tween 100 into its 500, so its callback is dropped for good. The Y tween is a
    // different property and finishes at 200, ahead of this one at 100 + 300 = 400.
    stage.tweens().to(dot, TweenProperty::X, -30, 300, Ease::QuadOut, [&] { done.push_back("second"); });
    sched.advance(1000);
    EXPECT_EQ(done, (std::vector<std::string>{"y", "second"}));
    EXPECT_DOUBLE_EQ(dot->x(), -30);
    EXPECT_DOUBLE_EQ(dot->y(), 50);
}

TEST(Tweens, TweenOfADestroyedClipIsDropped) {
    Library lib = test::tinyLibrary();
    Scheduler sched;
    Stage stage(lib, sched);
    ClipPtr strip = Clip::create(lib, *lib.find("Strip"));
    stage.setRoot(strip);
    bool done = false;
    stage.tweens().to(strip->child("early"), TweenProperty::X, 100, 300, Ease::QuadOut, [&] { done = true; });
    // Frame 5 is outside the child's span, so the tween's target is destroyed before any time has
    // passed. The tween must vanish without reporting completion.
    strip->gotoAndStop(5);
    sched.advance(1000);
    EXPECT_FALSE(done);
    EXPECT_FALSE(stage.tweens().any());
}

}  // namespace
}  // namespace lh
