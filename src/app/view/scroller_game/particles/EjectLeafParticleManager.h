#pragma once

#include <memory>

#include "app/view/scroller_game/particles/ParticleManager.h"

namespace runtime {
struct PhysicsContact;
}
namespace runtime::particles {
class Position;
class Velocity;
class Zone;
}  // namespace runtime::particles

namespace app {

// Leaves thrown from a bush the player runs into: five thrown back against
// the player's travel, as fast as 20 x the player's squared speed, then one
// more tossed upwards at 20 to 50 points a second. They turn at random,
// fall (300 points/s^2) and fade over 0.8 to 1.3 s.
//
// The direction of the five is the polar angle of the bush's closest point
// taken as a position in the level, plus a half turn, give or take 60
// degrees. At cruising speed they leave the view in their first frame, so
// the single leaf is the one a child sees; the renderer draws none of those
// that are off the stage.
class EjectLeafParticleManager : public ParticleManager {
public:
    static constexpr double EJECT_STRENGTH_MULTIPLIER = 20;

    using ParticleManager::ParticleManager;
    using ParticleManager::emit;

    // The burst at (x, y) for a contact whose first body is the player's
    // and whose second is the bush's. Without a contact only the single
    // leaf's settings apply.
    void emit(double x, double y, const runtime::PhysicsContact* contact);

protected:
    void createEmitter() override;

    std::shared_ptr<runtime::particles::Velocity> velocityInitializer;
    std::shared_ptr<runtime::particles::Position> positionInitializer;

private:
    void throwFromContact(const runtime::PhysicsContact& contact);
    static std::shared_ptr<runtime::particles::Zone> singleLeafVelocity();
    static std::shared_ptr<runtime::particles::Zone> singleLeafPosition();
};

}  // namespace app
