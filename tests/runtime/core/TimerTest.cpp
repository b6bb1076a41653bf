/*
 * Drives repeating timers and delayed calls from a clock that is advanced by hand, so no test
 * waits for real time. Each test creates its ManualContext before any timer, starts or schedules
 * the work, then advances the clock, which runs the callbacks that fall due on the way. Results
 * are read from the timer's own count and from what the listeners recorded.
 */
#include "runtime/core/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Context.h"

namespace {

using runtime::ManualContext;
using runtime::Timer;

TEST(Timer, RepeatCountsAndCompletes) {
    struct Case {
        int64_t delay;
        int repeat;
        int64_t advance;
        int expectedCount;
        bool expectedComplete;
        bool expectedRunning;
    };
    // A repeat of 0 runs without end, while a positive one stops the timer after that many ticks.
    // With a delay of 500, advancing 2600 passes 500, 1000, 1500, 2000 and 2500, hence 5. With a
    // delay of 100 and a repeat of 3, even 10000 gives 3.
    const Case cases[] = {
        {500, 0, 499, 0, false, true},  {500, 0, 500, 1, false, true},
        {500, 0, 2600, 5, false, true}, {100, 3, 250, 2, false, true},
        {100, 3, 300, 3, true, false},  {100, 3, 10000, 3, true, false},
    };
    for (const auto& c : cases) {
        ManualContext context;
        Timer timer(c.delay, c.repeat);
        int ticks = 0, completes = 0;
        timer.tick.add([&] { ++ticks; });
        timer.complete.add([&] { ++completes; });
        timer.start();
        context.advance(c.advance);
        EXPECT_EQ(timer.currentCount(), c.expectedCount) << c.delay << "/" << c.repeat << "/" << c.advance;
        EXPECT_EQ(ticks, c.expectedCount);
        EXPECT_EQ(completes, c.expectedComplete ? 1 : 0);
        EXPECT_EQ(timer.running(), c.expectedRunning);
    }
}

TEST(Timer, StartWhileRunningKeepsTheGrid) {
    ManualContext context;
    Timer timer(500);
    timer.start();
    context.advance(300);
    // Starting a running timer must not restart its delay. The tick stays due at 500, which 300
    // plus 200 reaches; a restart would move it to 800.
    timer.start();
    context.advance(200);
    EXPECT_EQ(timer.currentCount(), 1);
}

TEST(Timer, StopKeepsCountResetZeroesIt) {
    ManualContext context;
    Timer timer(100);
    timer.start();
    context.advance(250);
    // The clock stands at 250, after the ticks at 100 and 200. Stopping keeps that count of 2, and
    // the next 1000 ms add nothing to it.
    timer.stop();
    context.advance(1000);
    EXPECT_EQ(timer.currentCount(), 2);
    EXPECT_FALSE(timer.running());
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    timer.start();
    context.advance(100);
    EXPECT_EQ(timer.currentCount(), 1);
}

TEST(Timer, StoppedByItsOwnListenerNeverFiresAgain) {
    ManualContext context;
    Timer timer(100);
    timer.tick.add([&] { timer.stop(); });
    timer.start();
    context.advance(1000);
    EXPECT_EQ(timer.currentCount(), 1);
}

TEST(Timer, StoppedByAnotherTimerDueAtTheSameTimeDoesNotFire) {
    ManualContext context;
    Timer first(100), second(100);
    // Both are due at 100 and first was started first, so it runs first and stops second before
    // its turn. A timer must therefore still be running when its turn comes, not just be due.
    first.tick.add([&] { second.stop(); });
    first.start();
    second.start();
    context.advance(100);
    EXPECT_EQ(second.currentCount(), 0);
}

TEST(Timer, SameDueTimeRunsInStartOrder) {
    ManualContext context;
    std::vector<std::string> order;
    Timer late(200), early(100), other(200);
    late.tick.add([&] { order.push_back("late"); });
    early.tick.add([&] { order.push_back("early"); });
    other.tick.add([&] { order.push_back("other"); });
    late.start();
    early.start();
    other.start();
    context.advance(400);
    // At 200 and 400 all three are due and run in the order they were started: late, early, other.
    // That early ticked in between does not push it behind the others.
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "early", "other", "early", "late",
                                               "early", "other"}));
}

TEST(Timer, DestroyedFromItsOwnTick) {
    ManualContext context;
    auto timer = std::make_unique<Timer>(100, 1);
    bool completed = false;
    // Destroys the timer while its tick is being dispatched. With a repeat of 1 this tick is also
    // the last, so completion would come next, and it must not be sent once the timer is gone.
    timer->tick.add([&] { timer.reset(); });
    timer->complete.add([&] { completed = true; });
    timer->start();
    context.advance(200);
    EXPECT_EQ(timer, nullptr);
    EXPECT_FALSE(completed);
}

TEST(Scheduler, DelayedCallRunsOnceAndCanBeCancelled) {
    ManualContext context;
    auto& scheduler = context.context().scheduler();
    int a = 0, b = 0;
    scheduler.callLater(50, [&] { ++a; });
    auto cancelled = scheduler.callLater(50, [&] { ++b; });
    // The result tells whether the call was still pending: true here, false when the same handle
    // is cancelled again at the end.
    EXPECT_TRUE(scheduler.cancel(cancelled));
    context.advance(49);
    EXPECT_EQ(a, 0);
    // Moves the clock from 49 to 149, across the due time of 50.
    context.advance(100);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(scheduler.cancel(cancelled));
}

TEST(Scheduler, EachCallbackSeesItsOwnDueTime) {
    ManualContext context;
    std::vector<int64_t> seen;
    auto& scheduler = context.context().scheduler();
    for (int64_t delay : {30, 10, 20})
        scheduler.callLater(delay, [&] { seen.push_back(context.clock().nowMs()); });
    // One advance crosses all three due times. The clock has to stop at 10, 20 and 30 in turn; if
    // it jumped to 100 before running the calls, each would see 100.
    context.advance(100);
    EXPECT_EQ(seen, (std::vector<int64_t>{10, 20, 30}));
    EXPECT_EQ(context.clock().nowMs(), 100);
}

}  // namespace
