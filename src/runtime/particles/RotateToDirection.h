#pragma once

#include <cmath>

#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Turns the particle to its direction of travel; a particle at rest keeps
// its rotation.
class RotateToDirection final : public Action {
public:
    void update(Particle& particle, double) override {
        if (particle.velX != 0 || particle.velY != 0) particle.rotation = std::atan2(particle.velY, particle.velX);
    }
    int priority() const override { return -20; }
};

}  // namespace runtime::particles
