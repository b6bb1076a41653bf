#pragma once

#include <cmath>

#include "runtime/particles/Counter.h"

namespace runtime::particles {

// A steady stream of `rate` particles per second, none at the start: after t
// seconds of running, floor(rate x t) have been made. Time stands still
// while the counter is stopped.
class Steady final : public Counter {
public:
    explicit Steady(double rate) : rate_(rate) {}

    int startEmitter() override {
        elapsed_ = 0;
        made_ = 0;
        return 0;
    }
    int updateEmitter(double seconds) override {
        if (stopped_ || !(rate_ > 0)) return 0;
        elapsed_ += seconds;
        // The margin keeps 25 frames of 0.04 s at a full second.
        const auto due = static_cast<long long>(std::floor(elapsed_ * rate_ + 1e-9));
        const int now = static_cast<int>(due - made_);
        made_ = due;
        return now;
    }
    void stop() override { stopped_ = true; }
    void resume() override { stopped_ = false; }
    bool complete() const override { return false; }

    double rate() const { return rate_; }
    bool stopped() const { return stopped_; }

private:
    double rate_;
    double elapsed_ = 0;
    long long made_ = 0;
    bool stopped_ = false;
};

}  // namespace runtime::particles
