#pragma once

#include "runtime/core/Context.h"
#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Nudges the velocity at random: each update adds up to +-driftX and
// +-driftY points per second for every second of the frame, drawn from the
// context's random source.
class RandomDrift final : public Action {
public:
    RandomDrift(double driftX, double driftY) : x_(driftX), y_(driftY) {}
    void update(Particle& particle, double seconds) override {
        IRandom& random = Context::current().random();
        particle.velX += (random.next() - 0.5) * 2 * x_ * seconds;
        particle.velY += (random.next() - 0.5) * 2 * y_ * seconds;
    }

private:
    double x_, y_;
};

}  // namespace runtime::particles
