#pragma once

#include <memory>

#include "runtime/particles/Initializer.h"
#include "runtime/particles/Particle.h"
#include "runtime/particles/Zone.h"

namespace runtime::particles {

// Moves the new particle by a random point of the zone (an offset from where
// it is, so several add up).
class Position final : public Initializer {
public:
    explicit Position(std::shared_ptr<Zone> zone) : zone_(std::move(zone)) {}
    void initialize(Particle& particle, IRandom& random) override {
        const Point offset = zone_->randomPoint(random);
        particle.x += offset.x;
        particle.y += offset.y;
    }
    const std::shared_ptr<Zone>& zone() const { return zone_; }
    // Particles made from now on draw from the new zone.
    void setZone(std::shared_ptr<Zone> zone) { zone_ = std::move(zone); }

private:
    std::shared_ptr<Zone> zone_;
};

}  // namespace runtime::particles
