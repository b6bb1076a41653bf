#pragma once

#include <algorithm>

#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Scales the velocity by 1 - drag x frame time, never below 0 (a long frame
// stops the particle instead of turning it round).
class LinearDrag final : public Action {
public:
    explicit LinearDrag(double drag) : drag_(drag) {}
    void update(Particle& particle, double seconds) override {
        const double keep = std::max(0.0, 1 - drag_ * seconds);
        particle.velX *= keep;
        particle.velY *= keep;
    }

private:
    double drag_;
};

}  // namespace runtime::particles
