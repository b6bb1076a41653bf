#pragma once

#include <memory>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Random.h"
#include "runtime/core/Scheduler.h"

namespace runtime {

// The services every part of the runtime reaches: the clock, the timer
// scheduler, the random source and the release queue. There is one current
// context; tests install a manual one with ManualContext.
class Context {
public:
    Context(std::shared_ptr<IClock> clock, std::shared_ptr<IRandom> random);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& current();
    // Installs `context` as current and returns the previous one (null means
    // the default system context).
    static Context* install(Context* context);

    IClock& clock() { return *clock_; }
    Scheduler& scheduler() { return scheduler_; }
    IRandom& random() { return *random_; }
    void setRandom(std::shared_ptr<IRandom> random) { random_ = std::move(random); }

    // Keeps `object` alive until the end of the current tick (releaseDeferred).
    // Objects destroyed inside a dispatch park their memory here.
    void deferRelease(std::shared_ptr<const void> object);
    void releaseDeferred();
    size_t deferredCount() const { return deferred_.size(); }

private:
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<IRandom> random_;
    Scheduler scheduler_;
    std::vector<std::shared_ptr<const void>> deferred_;
};

// A context on a manual clock, current for as long as it lives.
class ManualContext {
public:
    explicit ManualContext(uint64_t seed = 1);
    ~ManualContext();
    ManualContext(const ManualContext&) = delete;
    ManualContext& operator=(const ManualContext&) = delete;

    Context& context() { return context_; }
    ManualClock& clock() { return *clock_; }
    // Moves the clock forward by `ms` and runs every timer due on the way, in
    // steps so each one sees the clock at its own due time.
    void advance(int64_t ms);

private:
    std::shared_ptr<ManualClock> clock_;
    Context context_;
    Context* previous_;
};

}  // namespace runtime
