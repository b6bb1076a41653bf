#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Clock.h"

namespace runtime {

// Runs callbacks when the clock reaches their due time. The main loop calls
// runDue() once per tick; nothing ever runs on another thread. Entries due at
// the same time run in the order they were scheduled. Each callback runs
// inside the exception boundary.
class Scheduler {
public:
    using Callback = std::function<void()>;
    using EntryId = uint64_t;

    explicit Scheduler(const IClock& clock) : clock_(clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const IClock& clock() const { return clock_; }

    // Runs `callback` once, `delayMs` from now. Keep the id to cancel it.
    EntryId callLater(int64_t delayMs, Callback callback);
    // Keeps the original order key: a repeating timer stays in its start order.
    EntryId schedule(int64_t dueMs, uint64_t order, Callback callback);
    uint64_t nextOrder() { return ++orderCounter_; }
    bool cancel(EntryId id);
    bool pending(EntryId id) const;

    // Runs everything due up to now, in due-time order, including entries that
    // become due while this runs.
    void runDue();
    // Due time of the earliest entry, or -1 when nothing is scheduled.
    int64_t nextDueMs() const;
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        EntryId id;
        int64_t dueMs;
        uint64_t order;
        Callback callback;
    };

    const IClock& clock_;
    std::vector<Entry> entries_;
    EntryId idCounter_ = 0;
    uint64_t orderCounter_ = 0;
};

}  // namespace runtime
