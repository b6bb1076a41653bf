/*
 * Drives the trolley and its two riders. Each fixed step applies the forward force, pushes at a
 * set interval and casts a ray ahead, which leads either to the pre-collision animation or to one
 * chosen by speed. Contacts with rocks, bushes and pickups set their own states. Everything meets
 * in setState(), which starts the animations and sets canInterruptAnimation; while that is false,
 * the ray and the speed leave the state alone. create() must run first, as it builds the riders'
 * controllers.
 */
#include "app/view/trolley_run/TrolleyRunCharacter.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/utils/AnimController.h"
#include "app/view/scroller_game/collectables/Collectable.h"
#include "app/view/scroller_game/obstacles/StaticObstacle.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"
#include "app/view/trolley_run/TrolleyAnimControllerBix.h"
#include "app/view/trolley_run/TrolleyRunCharacterStates.h"
#include "runtime/display/MovieClip.h"
#include "utils/log/Debug.h"

namespace app {

using States = TrolleyRunCharacterStates;

namespace {
// The pickup's kind from its tag "collectable_<holder class>": lower case,
// the second piece between underscores.
std::string kindOfTag(std::string tag) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values.
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto first = tag.find('_');
    if (first == std::string::npos) return {};
    // "collectable_apple_2" has underscores at 11 and 17, so 17 - 11 - 1 = 5 letters give "apple".
    // Without a second underscore the count becomes huge and substr stops at the end of the tag.
    return tag.substr(first + 1, tag.find('_', first + 1) - first - 1);
}
}  // namespace

TrolleyRunCharacter::TrolleyRunCharacter() {
    setClassName("TrolleyRunCharacter");
    _friction = 0.001;
    _restitution = 0.99;
    applyGravity = false;
}

TrolleyRunCharacter::~TrolleyRunCharacter() = default;

std::shared_ptr<runtime::MovieClip> TrolleyRunCharacter::rider(const std::string& name) const {
    auto animation = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(getChildByName("animation"));
    auto clip = animation ? std::dynamic_pointer_cast<runtime::MovieClip>(animation->getChildByName(name)) : nullptr;
    // Fails here with the clip's path rather than handing a null clip to a controller.
    if (!clip) throw std::runtime_error(className() + ": no clip \"animation/" + name + "\"");
    return clip;
}

void TrolleyRunCharacter::create() {
    // Repeats the constructor's values, so they are in place for the base create() even if they
    // were changed in between.
    _friction = 0.001;
    _restitution = 0.99;
    applyGravity = false;
    Character::create();
    // Half the mean of width and height: a collider of 60 by 40 gives 25.
    if (auto collider = getChildByName("collider")) bodyHalfWidth = (collider->width() + collider->height()) / 4;
    if (!animationController) animationController = std::make_shared<AnimController>(rider("nunaClip"), true);
    if (!bixController_) bixController_ = std::make_shared<TrolleyAnimControllerBix>(rider("bixClip"), true);
    // Updates may have been enabled before the controllers existed, so the setting is passed on
    // here.
    if (_updateEnabled) {
        animationController->enableUpdate();
        bixController_->enableUpdate();
    }
}

void TrolleyRunCharacter::start() {
    Character::start();
    setState(States::PUSHING);
}

void TrolleyRunCharacter::fixedUpdate(runtime::Event&) {
    force = {FORCE_X(), 0};
    // The counter rises before the test, so the first push comes after a full interval and not on
    // the first step.
    if (++pushCounter_ % PUSH_INTERVAL == 0) {
        if (const auto signal = onBoostSignal) signal->dispatch();
        setState(States::PUSHING);
    }
    // A one-time brake: the flag is cleared at once, and the slowdown comes before the impulse, so
    // this step's push keeps its full strength.
    if (reverseBoosted) {
        physicsBody.setLinearVelocity(physicsBody.linearVelocity() * BUSH_SLOW_DOWN);
        reverseBoosted = false;
    }
    physicsBody.applyImpulse(force);
    updateParticles();
    castForward();
}

void TrolleyRunCharacter::castForward() {
    runtime::PhysicsSpace* space = world ? world->world() : nullptr;
    if (!space || !physicsBody.valid()) return;
    const runtime::Point at = physicsBody.position();
    // The ray starts at the front edge: with the body at x 100 and a half width of 25 it runs from
    // 125 to 125 + RAY_LENGTH.
    const runtime::Point from{at.x + bodyHalfWidth, at.y};
    if (const auto hit = space->rayCast(from, {from.x + RAY_LENGTH, from.y}, physicsBody)) {
        onRaycast(hit->body);
    } else {
        checkState();
    }
}

void TrolleyRunCharacter::onRaycast(const runtime::PhysicsBody& body) {
    if (!canInterruptAnimation || state_ == States::PRE_COLLISION) return;
    // A pickup ahead is nothing to brace for; the state stays as it is for this step.
    if (BodyUserData::tagOf(body).find("collectable") != std::string::npos) return;
    if (physicsBody.linearVelocity().x > 0) setState(States::PRE_COLLISION);
}

void TrolleyRunCharacter::checkState() {
    if (!canInterruptAnimation) return;
    const double vx = physicsBody.linearVelocity().x;
    // Rolling back faster than 0.1 keeps the current animation. Otherwise a speed of 0.05 gives
    // STOPPED and one of 0.1 or more gives FAST.
    if (vx < -0.1) return;
    setState(vx < 0.1 ? States::STOPPED : States::FAST);
}

void TrolleyRunCharacter::handleContact(const runtime::PhysicsContact& contact) {
    const auto self = BodyUserData::selfOf(contact.second);
    if (dynamic_cast<StaticObstacle*>(self.get())) {
        utils::Debug::log("hitting rock");
        setState(States::HIT_ROCK);
    } else if (dynamic_cast<SpeedReductionSensor*>(self.get())) {
        utils::Debug::log("hitting bush");
        setState(States::HIT_BUSH);
    } else if (dynamic_cast<Collectable*>(self.get())) {
        // One pickup can report several contacts. lastPickup is weak, and an expired one locks to
        // null, which cannot equal self here.
        if (state_ == States::COLLECT_ITEM || lastPickup.lock() == self) return;
        handleInteractivity("interaction_2");
        if (bixController_) {
            // Held weakly because this character owns the controller that stores the callback.
            const std::weak_ptr<TrolleyRunCharacter> weak =
                std::static_pointer_cast<TrolleyRunCharacter>(shared_from_this());
            // Starts Bix's animation itself, since setState(COLLECT_ITEM) below plays nothing. If
            // it throws, lastPickup and the state keep their old values.
            bixController_->doItemCollection(kindOfTag(BodyUserData::tagOf(contact.second)), [weak] {
                if (const auto alive = weak.lock()) alive->onItemShown();
            });
        }
        lastPickup = self;
        setState(States::COLLECT_ITEM);
    }
}

void TrolleyRunCharacter::onItemShown() {
    // Must come first, or checkState() would return at once.
    canInterruptAnimation = true;
    checkState();
}

void TrolleyRunCharacter::onGameComplete() {
    Character::onGameComplete();
    setState(States::WIN);
}

void TrolleyRunCharacter::playBoth(const std::string& label, bool loop) {
    if (animationController) animationController->playFrom(label, loop);
    if (bixController_) bixController_->playFrom(label, loop);
}

void TrolleyRunCharacter::setState(const std::string& state) {
    // The fixed step asks for the same state again and again; returning here keeps a looping
    // animation from restarting each time.
    if (state == state_) return;
    const auto interruptible = [this] { onUninterruptableAnimationComplete(); };
    if (state == States::PRE_COLLISION || state == States::FAST || state == States::STOPPED) {
        playBoth(state, true);
    } else if (state == States::PUSHING) {
        // Nuna alone pushes; Bix carries on with what he was playing. The callback reports the end
        // of the animation that is locked on the next line.
        if (animationController) animationController->playFrom(state, false, false, interruptible);
        canInterruptAnimation = false;
    } else if (state == States::HIT_BUSH) {
        if (animationController) animationController->playFrom(state, false, false, interruptible);
        // Both riders carry the callback, so the first to finish already reports the end.
        if (bixController_) bixController_->playFrom(state, false, false, interruptible);
        canInterruptAnimation = false;
    } else if (state == States::HIT_ROCK) {
        playBoth(state, true);
        // The crash loops but stays open to change, so the next fixed step can replace it.
        canInterruptAnimation = true;
    } else if (state == States::WIN) {
        playBoth(state, false);
        canInterruptAnimation = false;
    } else if (state == States::COLLECT_ITEM) {
        // Locks the state while Bix holds the item up; onItemShown() opens it again.
        canInterruptAnimation = false;
    }
    state_ = state;
}

// Bix's controller belongs to this class, so enabling, disabling, updating and destroying are each
// passed on to it beside the base call.
void TrolleyRunCharacter::enableUpdate() {
    Character::enableUpdate();
    if (bixController_) bixController_->enableUpdate();
}

void TrolleyRunCharacter::disableUpdate() {
    Character::disableUpdate();
    if (bixController_) bixController_->disableUpdate();
}

void TrolleyRunCharacter::update() {
    Character::update();
    if (_updateEnabled && bixController_) bixController_->update();
}

void TrolleyRunCharacter::destroy() {
    if (bixController_) {
        bixController_->destroy();
        // Released before the base is destroyed; the null pointer makes later calls skip Bix.
        bixController_.reset();
    }
    Character::destroy();
}

}  // namespace app
