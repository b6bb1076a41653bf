#pragma once

#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Moves the particle by its velocity over the frame time.
class Move final : public Action {
public:
    void update(Particle& particle, double seconds) override {
        particle.x += particle.velX * seconds;
        particle.y += particle.velY * seconds;
    }
    int priority() const override { return -10; }
};

}  // namespace runtime::particles
