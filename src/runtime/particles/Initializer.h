#pragma once

namespace runtime {
class IRandom;
}

namespace runtime::particles {

struct Particle;

// Sets up each new particle, in the order the emitter was given them. A new
// particle starts at the emitter's position with no velocity, no lifetime,
// scale 1, alpha 1 and energy 1. Position offsets add up; velocity,
// lifetime, image and scale replace what an earlier one set, so of two the
// later wins.
class Initializer {
public:
    virtual ~Initializer() = default;
    virtual void initialize(Particle& particle, IRandom& random) = 0;
};

}  // namespace runtime::particles
