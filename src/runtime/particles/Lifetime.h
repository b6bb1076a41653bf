#pragma once

#include "runtime/core/Random.h"
#include "runtime/particles/Initializer.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Gives the new particle its lifetime in seconds (see Age): exactly the one
// value, or drawn from [minSeconds, maxSeconds).
class Lifetime final : public Initializer {
public:
    explicit Lifetime(double seconds) : min_(seconds), max_(seconds) {}
    Lifetime(double minSeconds, double maxSeconds) : min_(minSeconds), max_(maxSeconds) {}
    void initialize(Particle& particle, IRandom& random) override {
        particle.lifetime = min_ == max_ ? min_ : min_ + random.next() * (max_ - min_);
    }

private:
    double min_, max_;
};

}  // namespace runtime::particles
