#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/core/Scheduler.h"

namespace app {

// The delays a side-scroller view starts when its level ends. The end
// sensor may fire more than once, so every delay started is kept until
// cancelAll: the first to run calls it, and so does the view's destroy.
class CompletionDelays {
public:
    void start(int64_t ms, runtime::Scheduler::Callback onElapsed);
    size_t pending() const;
    void cancelAll();

private:
    std::vector<runtime::Scheduler::EntryId> ids_;
};

}  // namespace app
