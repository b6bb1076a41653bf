#pragma once

#include "runtime/particles/Counter.h"

namespace runtime::particles {

// A number of particles at every start, none in between.
class Blast final : public Counter {
public:
    explicit Blast(int count) : count_(count) {}

    int startEmitter() override { return stopped_ ? 0 : count_; }
    int updateEmitter(double) override { return 0; }
    void stop() override { stopped_ = true; }
    void resume() override { stopped_ = false; }
    bool complete() const override { return true; }
    int count() const { return count_; }

private:
    int count_;
    bool stopped_ = false;
};

}  // namespace runtime::particles
