#pragma once

#include "runtime/core/Random.h"
#include "runtime/particles/Initializer.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Turns the new particle by a random angle in [minAngle, maxAngle) radians.
class Rotation final : public Initializer {
public:
    Rotation(double minAngle, double maxAngle) : min_(minAngle), max_(maxAngle) {}
    void initialize(Particle& particle, IRandom& random) override {
        particle.rotation = min_ + random.next() * (max_ - min_);
    }

private:
    double min_, max_;
};

}  // namespace runtime::particles
