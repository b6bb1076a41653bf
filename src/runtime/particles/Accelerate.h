#pragma once

#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Adds a constant acceleration (points per second squared) to the velocity.
class Accelerate final : public Action {
public:
    Accelerate(double x, double y) : x_(x), y_(y) {}
    void update(Particle& particle, double seconds) override {
        particle.velX += x_ * seconds;
        particle.velY += y_ * seconds;
    }

private:
    double x_, y_;
};

}  // namespace runtime::particles
