#pragma once

#include <memory>

#include "runtime/particles/Action.h"
#include "runtime/particles/Particle.h"
#include "runtime/particles/Zone.h"

namespace runtime::particles {

// Kills a particle inside the zone or, when the zone is the safe one,
// outside it. The zone is read at every update, so it may change meanwhile.
class DeathZone final : public Action {
public:
    enum class Kills { Inside, Outside };

    DeathZone(std::shared_ptr<Zone> zone, Kills kills) : zone_(std::move(zone)), kills_(kills) {}
    void update(Particle& particle, double) override {
        const bool inside = zone_->contains(particle.x, particle.y);
        if (inside == (kills_ == Kills::Inside)) particle.isDead = true;
    }
    int priority() const override { return -20; }

private:
    std::shared_ptr<Zone> zone_;
    Kills kills_;
};

}  // namespace runtime::particles
