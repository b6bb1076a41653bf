#pragma once

#include "runtime/core/Random.h"
#include "runtime/particles/Initializer.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Scales the new particle's image by a random factor in [minScale, maxScale).
class ScaleImage final : public Initializer {
public:
    ScaleImage(double minScale, double maxScale) : min_(minScale), max_(maxScale) {}
    void initialize(Particle& particle, IRandom& random) override {
        particle.scale = min_ + random.next() * (max_ - min_);
    }

private:
    double min_, max_;
};

}  // namespace runtime::particles
