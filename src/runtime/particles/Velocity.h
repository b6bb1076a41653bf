#pragma once

#include <memory>

#include "runtime/particles/Initializer.h"
#include "runtime/particles/Particle.h"
#include "runtime/particles/Zone.h"

namespace runtime::particles {

// Gives the new particle a velocity drawn from the zone (points per second).
class Velocity final : public Initializer {
public:
    explicit Velocity(std::shared_ptr<Zone> zone) : zone_(std::move(zone)) {}
    void initialize(Particle& particle, IRandom& random) override {
        const Point v = zone_->randomPoint(random);
        particle.velX = v.x;
        particle.velY = v.y;
    }
    const std::shared_ptr<Zone>& zone() const { return zone_; }
    // Particles made from now on draw from the new zone.
    void setZone(std::shared_ptr<Zone> zone) { zone_ = std::move(zone); }

private:
    std::shared_ptr<Zone> zone_;
};

}  // namespace runtime::particles
