#pragma once

#include "runtime/particles/Initializer.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

// Gives the new particle its lifetime in seconds (see Age).
class Lifetime final : public Initializer {
public:
    explicit Lifetime(double seconds) : seconds_(seconds) {}
    void initialize(Particle& particle, IRandom&) override { particle.lifetime = seconds_; }

private:
    double seconds_;
};

}  // namespace runtime::particles
