#pragma once

#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// The image scale follows energy, as Fade does for alpha: `startScale` at
// birth, `endScale` at death (it replaces the scale an initialiser gave).
class ScaleOverLife final : public Action {
public:
    ScaleOverLife(double startScale, double endScale) : start_(startScale), end_(endScale) {}
    void update(Particle& particle, double) override {
        particle.scale = end_ + (start_ - end_) * particle.energy;
    }

private:
    double start_, end_;
};

}  // namespace runtime::particles
