/*
 * Each tick is a one-shot scheduler entry that books the next one from its own due time: with a
 * delay of 100, a tick due at 100 but run at 130 is followed at 200.
 */
#include "runtime/core/Timer.h"

#include <algorithm>

#include "runtime/core/Context.h"

namespace runtime {

Timer::Timer(int64_t delayMs, int repeatCount)
    : Timer(Context::current().scheduler(), delayMs, repeatCount) {}

// The 1 ms minimum matters: with a zero delay each tick would be due again at once and runDue()
// would never finish.
Timer::Timer(Scheduler& scheduler, int64_t delayMs, int repeatCount)
    : scheduler_(scheduler), delayMs_(std::max<int64_t>(delayMs, 1)), repeatCount_(repeatCount) {}

Timer::~Timer() {
    *alive_ = false;
    stop();
}

void Timer::start() {
    if (running()) return;
    order_ = scheduler_.nextOrder();
    scheduleAt(scheduler_.clock().nowMs() + delayMs_);
}

void Timer::stop() {
    if (entry_ != 0) scheduler_.cancel(entry_);
    entry_ = 0;
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setDelay(int64_t delayMs) {
    delayMs_ = std::max<int64_t>(delayMs, 1);
    if (running()) {
        stop();
        start();
    }
}

void Timer::scheduleAt(int64_t dueMs) {
    entry_ = scheduler_.schedule(dueMs, order_, [this, dueMs] { fire(dueMs); });
}

void Timer::fire(int64_t dueMs) {
    entry_ = 0;
    ++currentCount_;
    const bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    // Schedule the next tick first so that a listener's stop() cancels it.
    if (!last) scheduleAt(dueMs + delayMs_);
    // This copy of the flag outlives the timer, so a listener may destroy the timer and the check
    // below still reads valid memory.
    auto alive = alive_;
    tick.dispatch();
    if (!*alive || !last) return;
    complete.dispatch();
}

}  // namespace runtime
