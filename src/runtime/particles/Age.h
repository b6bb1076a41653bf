#pragma once

#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"
#include "runtime/tween/Easing.h"

namespace runtime::particles {

// Adds the frame time to the age. While the age is below the lifetime the
// energy is 1 - ease(age / lifetime); at the lifetime the particle dies.
class Age final : public Action {
public:
    explicit Age(Ease ease = Easing::linear) : ease_(std::move(ease)) {}
    void update(Particle& particle, double seconds) override {
        particle.age += seconds;
        if (particle.age >= particle.lifetime) {
            particle.energy = 0;
            particle.isDead = true;
        } else {
            particle.energy = 1 - ease_(particle.age / particle.lifetime);
        }
    }
    int priority() const override { return 10; }

private:
    Ease ease_;
};

}  // namespace runtime::particles
