/*
 * Drives a TimeoutManager on a manual clock and checks its running flag, its timer and the times
 * of its ticks. Flag and timer are separate states: start sets both, pause halts only the timer,
 * and unpause revives the timer only while the flag is set.
 */
#include "cranix/audio/TimeoutManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Context.h"

namespace {

using cranix::TimeoutManager;

struct StateCase {
    const char* name;
    // Applied in order to a new manager before the two states are compared.
    std::vector<void (TimeoutManager::*)()> calls;
    bool flag;
    bool timer;
};

TEST(TimeoutManagerTest, TheFlagAndTheTimerFollowTheCalls) {
    using T = TimeoutManager;
    // restartTimer after a stop runs the timer but leaves the flag false, so a later pause and
    // unpause does not bring it back. After destroy, even restartTimer has no effect.
    const std::vector<StateCase> cases = {
        {"new", {}, false, false},
        {"started", {&T::start}, true, true},
        {"paused", {&T::start, &T::pause}, true, false},
        {"unpaused", {&T::start, &T::pause, &T::unpause}, true, true},
        {"stopped", {&T::start, &T::stop, &T::unpause}, false, false},
        {"restarted after stop", {&T::start, &T::stop, &T::restartTimer}, false, true},
        {"then paused and unpaused", {&T::start, &T::stop, &T::restartTimer, &T::pause, &T::unpause}, false, false},
        {"ended", {&T::start, &T::end}, false, false},
        {"destroyed", {&T::start, &T::destroy, &T::unpause, &T::restartTimer}, false, false},
    };
    runtime::ManualContext context;
    for (const StateCase& state : cases) {
        TimeoutManager manager(16000);
        for (auto call : state.calls) (manager.*call)();
        EXPECT_EQ(manager.isRunning(), state.flag) << state.name;
        EXPECT_EQ(manager.timerRunning(), state.timer) << state.name;
    }
}

TEST(TimeoutManagerTest, TicksComeEveryPeriodAsBubblingEventsAndANewDelayTakesOver) {
    runtime::ManualContext context;
    TimeoutManager manager(16000);
    std::vector<int64_t> ticks;
    manager.addEventListener(TimeoutManager::EV_TIMER, [&](runtime::Event& e) {
        EXPECT_TRUE(e.bubbles());
        ticks.push_back(context.clock().nowMs());
    });
    manager.setDelay(20000);
    manager.start();
    context.advance(40000);
    // Restarting at 40000 puts the next tick a full 20000 later, at 60000.
    manager.restartTimer();
    context.advance(20000);
    EXPECT_EQ(ticks, (std::vector<int64_t>{20000, 40000, 60000}));
}

}  // namespace
