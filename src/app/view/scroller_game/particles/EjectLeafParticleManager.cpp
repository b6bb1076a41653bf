/*
 * Throws leaves in two bursts from a single emitter. createEmitter keeps the velocity and position
 * initializers as members, and each emission swaps their zones instead of adding new initializers.
 * With a contact, the zones are first set for five leaves and the emitter is started; then they
 * are set for one leaf and it is started again.
 */
#include "app/view/scroller_game/particles/EjectLeafParticleManager.h"

#include <cmath>
#include <numbers>

#include "runtime/particles/Accelerate.h"
#include "runtime/particles/Age.h"
#include "runtime/particles/Blast.h"
#include "runtime/particles/DiscSectorZone.h"
#include "runtime/particles/DiscZone.h"
#include "runtime/particles/Emitter.h"
#include "runtime/particles/Fade.h"
#include "runtime/particles/Lifetime.h"
#include "runtime/particles/Move.h"
#include "runtime/particles/Position.h"
#include "runtime/particles/RectangleZone.h"
#include "runtime/particles/Rotation.h"
#include "runtime/particles/Velocity.h"
#include "runtime/physics/PhysicsSpace.h"

namespace app {

using namespace runtime::particles;
using runtime::Point;

constexpr double kPi = std::numbers::pi;

// Before its first emission the manager has no counter and the single
// leaf's zones.
void EjectLeafParticleManager::createEmitter() {
    ParticleManager::createEmitter();
    // Both initializers are created together with the emitter, so the emitter check in emit also
    // covers them.
    velocityInitializer = std::make_shared<Velocity>(singleLeafVelocity());
    positionInitializer = std::make_shared<Position>(singleLeafPosition());
    emitter_->addInitializer(velocityInitializer);
    emitter_->addInitializer(positionInitializer);
    emitter_->addInitializer(std::make_shared<Rotation>(0, 2 * kPi));
    emitter_->addInitializer(std::make_shared<Lifetime>(0.8, 1.3));
    emitter_->addAction(std::make_shared<Age>());
    emitter_->addAction(std::make_shared<Move>());
    emitter_->addAction(std::make_shared<Fade>());
    // The pull is downwards: a leaf tossed straight up at 50 points a second turns after 50 / 300,
    // about 0.17 s.
    emitter_->addAction(std::make_shared<Accelerate>(0, 300));
}

void EjectLeafParticleManager::emit(double x, double y, const runtime::PhysicsContact* contact) {
    if (!emitter_) return;
    // The order matters: the base emit starts the emitter with the contact's zones and counter,
    // and only after that may the single leaf's settings replace them.
    if (contact) throwFromContact(*contact);
    ParticleManager::emit(x, y);
    velocityInitializer->setZone(singleLeafVelocity());
    positionInitializer->setZone(singleLeafPosition());
    emitter_->setCounter(std::make_shared<Blast>(1));
    emitter_->start();
}

void EjectLeafParticleManager::throwFromContact(const runtime::PhysicsContact& contact) {
    // Stays 0 when no closest points are found, and the leaves then fly to the left.
    double theta = 0;
    if (auto closest = runtime::PhysicsSpace::closestPoints(contact.first, contact.second))
        theta = std::atan2(closest->onSecond.y, closest->onSecond.x);
    const Point v = contact.first.linearVelocity();
    const double speedSquared = v.x * v.x + v.y * v.y;
    // A velocity of (3, 4) has a squared speed of 25, so the outer speed is 500 and the inner 300.
    // With theta 0 the sector runs from 120 to 240 degrees.
    const double outer = EJECT_STRENGTH_MULTIPLIER * speedSquared;
    velocityInitializer->setZone(
        std::make_shared<DiscSectorZone>(Point{}, outer, outer * 0.6, theta + kPi - kPi / 3, theta + kPi + kPi / 3));
    positionInitializer->setZone(std::make_shared<runtime::particles::DiscZone>(Point{}, 30, 10));
    emitter_->setCounter(std::make_shared<Blast>(5));
}

// Upwards on the screen, from a strip around the bush; these zones stay set
// until the next emission.
std::shared_ptr<runtime::particles::Zone> EjectLeafParticleManager::singleLeafVelocity() {
    return std::make_shared<DiscSectorZone>(Point{}, 50, 20, -kPi, 0);
}

std::shared_ptr<runtime::particles::Zone> EjectLeafParticleManager::singleLeafPosition() {
    return std::make_shared<RectangleZone>(-60, 20, 80, 10);
}

}  // namespace app
