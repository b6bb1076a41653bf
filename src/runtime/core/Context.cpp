/*
 * Keeps the current context in one process-wide pointer and falls back to a system context built
 * on first use. A manual context installs itself, restores the previous one when destroyed, and
 * steps its clock through the scheduler's due times.
 */
#include "runtime/core/Context.h"

namespace runtime {

namespace {
Context* installed = nullptr;

Context& systemContext() {
    static Context context(std::make_shared<SteadyClock>(), std::make_shared<SeededRandom>());
    return context;
}
}  // namespace

Context::Context(std::shared_ptr<IClock> clock, std::shared_ptr<IRandom> random)
    : clock_(std::move(clock)), random_(std::move(random)), scheduler_(*clock_) {}

Context& Context::current() { return installed ? *installed : systemContext(); }

Context* Context::install(Context* context) {
    Context* previous = installed;
    installed = context;
    return previous;
}

void Context::deferRelease(std::shared_ptr<const void> object) {
    if (object) deferred_.push_back(std::move(object));
}

void Context::releaseDeferred() {
    // Releasing may destroy objects that defer more releases: loop until empty.
    while (!deferred_.empty()) {
        std::vector<std::shared_ptr<const void>> batch;
        // Emptying deferred_ before the batch is destroyed lets destructors append to it safely.
        batch.swap(deferred_);
    }
}

ManualContext::ManualContext(uint64_t seed)
    : clock_(std::make_shared<ManualClock>()),
      context_(clock_, std::make_shared<SeededRandom>(seed)),
      previous_(Context::install(&context_)) {}

ManualContext::~ManualContext() { Context::install(previous_); }

void ManualContext::advance(int64_t ms) {
    const int64_t target = clock_->nowMs() + ms;
    Scheduler& scheduler = context_.scheduler();
    // With the clock at 0 and a timer every 30 ms, advance(100) stops at 30, 60 and 90, then ends
    // at 100.
    for (int64_t due = scheduler.nextDueMs(); due >= 0 && due <= target; due = scheduler.nextDueMs()) {
        if (due > clock_->nowMs()) clock_->set(due);
        scheduler.runDue();
    }
    clock_->set(target);
    scheduler.runDue();
}

}  // namespace runtime
