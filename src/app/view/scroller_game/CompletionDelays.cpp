/*
 * Keeps the scheduler id of each delay started, so that pending can count those still waiting and
 * cancelAll can cancel them together; ids of delays already run stay listed until then.
 */
#include "app/view/scroller_game/CompletionDelays.h"

#include "runtime/core/Context.h"

namespace app {

void CompletionDelays::start(int64_t ms, runtime::Scheduler::Callback onElapsed) {
    ids_.push_back(runtime::Context::current().scheduler().callLater(ms, std::move(onElapsed)));
}

size_t CompletionDelays::pending() const {
    size_t pending = 0;
    for (const auto id : ids_) pending += runtime::Context::current().scheduler().pending(id);
    return pending;
}

void CompletionDelays::cancelAll() {
    for (const auto id : ids_) runtime::Context::current().scheduler().cancel(id);
    ids_.clear();
}

}  // namespace app
