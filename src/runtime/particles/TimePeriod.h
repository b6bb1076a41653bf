#pragma once

#include "runtime/particles/Counter.h"
#include "runtime/tween/Easing.h"

namespace runtime::particles {

// A number of particles spread over a period after each start: by the time
// t of the period, round(count x ease(t / period)) have been made, and the
// update that reaches the end of the period makes the rest and completes it.
class TimePeriod final : public Counter {
public:
    TimePeriod(int count, double periodSeconds, Ease ease = Easing::linear);

    int startEmitter() override;
    int updateEmitter(double seconds) override;
    void stop() override { stopped_ = true; }
    void resume() override { stopped_ = false; }
    bool complete() const override { return done_; }

    int count() const { return count_; }
    // Takes effect from the next start.
    void setCount(int count) { count_ = count; }
    double period() const { return period_; }

private:
    int count_;
    double period_;
    Ease ease_;
    double elapsed_ = 0;
    int made_ = 0;
    bool done_ = false;
    bool stopped_ = false;
};

}  // namespace runtime::particles
