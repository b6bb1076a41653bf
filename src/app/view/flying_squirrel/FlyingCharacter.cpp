/*
 * Moves the flying character one physics step at a time and chooses his animation from what the
 * step finds. The flags isBoosted and reverseBoosted are requests that fixedUpdate() uses up once
 * each. A step goes in a fixed order: braking, impulses, the state for the speed, then a ray ahead
 * that can replace that state with the collision warning.
 */
#include "app/view/flying_squirrel/FlyingCharacter.h"

#include <stdexcept>

#include "app/view/flying_squirrel/FlyingSquirrelCharacterStates.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "runtime/display/MovieClip.h"
#include "runtime/physics/PhysicsSpace.h"

namespace app {

using States = FlyingSquirrelCharacterStates;

FlyingCharacter::FlyingCharacter() { setClassName("FlyingCharacter"); }

double FlyingCharacter::speed() const { return linearVelocityX(); }

void FlyingCharacter::create() {
    auto animation = std::dynamic_pointer_cast<runtime::MovieClip>(getChildByName("animation"));
    boostClip_ = animation ? std::dynamic_pointer_cast<runtime::MovieClip>(animation->getChildByName("boostAnim"))
                           : nullptr;
    // Checked before the base create(), so a clip without its boost art fails before the base's
    // set-up has run.
    if (!boostClip_) {
        throw std::runtime_error("FlyingCharacter \"" + name() + "\" (" + className() +
                                 "): no child \"boostAnim\" in its \"animation\"");
    }
    FlyingSquirrelCharacter::create();
    // The last frame means at rest: fixedUpdate() advances the clip only while it is short of it,
    // and a boost rewinds it to frame 1.
    boostClip_->gotoAndStop(boostClip_->totalFrames());
    setFriction(0.001);
    setRestitution(0.99);
}

void FlyingCharacter::fixedUpdate(runtime::Event&) {
    if (!hasBody()) return;
    force = {FORCE_X(), 0};
    if (reverseBoosted) {
        // Brakes before this step's pushes are applied, so they are not scaled down: 10 becomes 6,
        // and only then is the forward force added.
        setLinearVelocity(linearVelocity() * BUSH_SLOW_DOWN);
        reverseBoosted = false;
    }
    // The whole impulse starts from nothing: the touch handler writes the
    // same vector, and its last drag must not push him on every step.
    impulse = {};
    if (isBoosted) {
        impulse.x = BOOST_IMPULSE();
        isBoosted = false;
        if (boostClip_) boostClip_->gotoAndStop(1);
    }
    physicsBody.applyImpulse(impulse);
    physicsBody.applyImpulse(force);
    // Cancels the World's gravity as an impulse of mass x g (both game
    // worlds have none, so it is 0).
    if (world) physicsBody.applyImpulse({0, -physicsBody.mass() * world->gravity().y});
    checkAnimState();
    if (_particleManager) updateParticles();
    lookAhead();
    if (boostClip_ && boostClip_->currentFrame() < boostClip_->totalFrames()) boostClip_->nextFrame();
}

void FlyingCharacter::lookAhead() {
    const runtime::PhysicsSpace* space = world ? world->world() : nullptr;
    const double half = materials.empty() ? 0 : materials.front().radius();
    const runtime::Point at = physicsBody.position();
    // Starts ahead of the centre by the first material's radius, so the 125 points are not partly
    // spent inside his own body.
    const runtime::Point from{at.x + half, at.y};
    const auto hit = space ? space->rayCast(from, {from.x + RAY_LENGTH, from.y}, physicsBody) : std::nullopt;
    if (hit) onRaycast(hit->body);
    else checkAnimState();
}

void FlyingCharacter::onRaycast(const runtime::PhysicsBody& body) {
    const std::string tag = BodyUserData::tagOf(body);
    for (const char* passed : {"collectable", "boostSensor", "endLevelSensor"}) {
        // Matched as substrings, so a longer tag containing one of these words is passed over too.
        if (tag.find(passed) != std::string::npos) return;
    }
    if (_state != States::PRE_COLLISION && linearVelocityX() > 0) setState(States::PRE_COLLISION);
}

void FlyingCharacter::onObstacleHit(const std::string& kind) {
    FlyingSquirrelCharacter::onObstacleHit(kind);
    setState(States::OBSTACLE);
}

}  // namespace app
