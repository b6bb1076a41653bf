/*
 * Keeps pending callbacks in an unsorted vector and searches it for the earliest due time, the
 * order key breaking ties. An entry is erased before its callback is called, so it runs once and
 * the callback may schedule or cancel others.
 */
#include "runtime/core/Scheduler.h"

#include <algorithm>

#include "runtime/core/Guard.h"

namespace runtime {

Scheduler::EntryId Scheduler::callLater(int64_t delayMs, Callback callback) {
    return schedule(clock_.nowMs() + std::max<int64_t>(delayMs, 0), nextOrder(), std::move(callback));
}

Scheduler::EntryId Scheduler::schedule(int64_t dueMs, uint64_t order, Callback callback) {
    // Ids start at 1, which leaves 0 free to mean no entry.
    EntryId id = ++idCounter_;
    entries_.push_back(Entry{id, dueMs, order, std::move(callback)});
    return id;
}

bool Scheduler::cancel(EntryId id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
}

bool Scheduler::pending(EntryId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

int64_t Scheduler::nextDueMs() const {
    int64_t best = -1;
    for (const auto& e : entries_)
        if (best < 0 || e.dueMs < best) best = e.dueMs;
    return best;
}

void Scheduler::runDue() {
    const int64_t now = clock_.nowMs();
    for (;;) {
        // The search starts afresh each round because a callback may have changed the vector and
        // invalidated its iterators.
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->dueMs > now) continue;
            if (next == entries_.end() || it->dueMs < next->dueMs ||
                (it->dueMs == next->dueMs && it->order < next->order))
                next = it;
        }
        if (next == entries_.end()) return;
        Callback callback = std::move(next->callback);
        entries_.erase(next);
        guarded("timer", callback);
    }
}

}  // namespace runtime
