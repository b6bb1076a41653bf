#pragma once

#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Alpha follows energy: `startAlpha` at birth, `endAlpha` at death.
class Fade final : public Action {
public:
    explicit Fade(double startAlpha = 1, double endAlpha = 0) : start_(startAlpha), end_(endAlpha) {}
    void update(Particle& particle, double) override {
        particle.alpha = end_ + (start_ - end_) * particle.energy;
    }

private:
    double start_, end_;
};

}  // namespace runtime::particles
