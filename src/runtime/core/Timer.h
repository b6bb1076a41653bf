#pragma once

#include <cstdint>
#include <memory>

#include "runtime/core/Scheduler.h"
#include "runtime/core/Signal.h"

namespace runtime {

// A repeating or counted timer run by the main loop's scheduler. Each tick
// counts one, then `tick` is dispatched; after the last of `repeatCount` ticks
// (0 = no end) the timer stops and `complete` is dispatched. Ticks follow the
// grid of the start time, so a late tick does not push the next ones back.
class Timer {
public:
    explicit Timer(int64_t delayMs, int repeatCount = 0);
    Timer(Scheduler& scheduler, int64_t delayMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    Signal<> tick;
    Signal<> complete;

    // Starts counting from now; does nothing while running.
    void start();
    // Stops without touching the count; a stopped timer never fires again
    // until started.
    void stop();
    // Stops and sets the count back to zero.
    void reset();

    bool running() const { return entry_ != 0; }
    int currentCount() const { return currentCount_; }
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count) { repeatCount_ = count; }
    int64_t delay() const { return delayMs_; }
    void setDelay(int64_t delayMs);

private:
    void scheduleAt(int64_t dueMs);
    void fire(int64_t dueMs);

    Scheduler& scheduler_;
    int64_t delayMs_;
    int repeatCount_;
    int currentCount_ = 0;
    uint64_t order_ = 0;
    Scheduler::EntryId entry_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace runtime
