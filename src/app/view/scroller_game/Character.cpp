/*
 * Drives the player's body in a physics world: a horizontal impulse on each heard frame, and
 * vertical impulses from touch moves. create() builds the body and marks it as the player's,
 * start() places the particles and opens input, and enableUpdate() and disableUpdate() switch the
 * frame listener, animation and particles together. The animation advances through update(), which
 * is called from outside, while the impulses come from the world's frame event.
 */
#include "app/view/scroller_game/Character.h"

#include <stdexcept>

#include "app/utils/AnimController.h"
#include "app/view/scroller_game/input/KeyInputManager.h"
#include "app/view/scroller_game/particles/ParticleManager.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/tween/TweenProperty.h"
#include "runtime/tween/Tweener.h"

namespace app {

using runtime::Event;

Character::Character() {
    setClassName("Character");
    _type = "Dynamic";
    _friction = 0.2;
    _density = 1;
    _restitution = 0.2;
}

Character::~Character() = default;

void Character::create() {
    BodyShape::create();
    // Without a body there is nothing to configure, so the rest is skipped.
    if (!hasBody()) return;
    physicsBody.setFixedRotation(true);
    physicsBody.setUserData(BodyUserData{std::static_pointer_cast<BodyShape>(shared_from_this()), "player"});
    physicsBody.setCallbackType(world->CB_PLAYER);
}

void Character::shapes() {
    runtime::DisplayObject* collider = getChildByName("collider").get();
    if (!collider) {
        throw std::runtime_error("Character \"" + name() + "\" (" + className() + "): no child \"collider\"");
    }
    // A quarter of width plus height is half their average: a 40 by 60 collider gives a radius of
    // 25.
    circle((collider->width() + collider->height()) * 0.25, {collider->x(), collider->y()});
}

void Character::start() {
    if (_particleManager) _particleManager->emit(x() + emitterOffsetX, y() + emitterOffsetY);
    enableUserInput();
}

void Character::enableUpdate() {
    _updateEnabled = true;
    if (animationController) animationController->enableUpdate();
    if (_particleManager) _particleManager->resume();
    addListeners();
}

void Character::disableUpdate() {
    _updateEnabled = false;
    if (animationController) animationController->disableUpdate();
    if (_particleManager) _particleManager->pause();
    removeListeners();
}

void Character::update() {
    if (_updateEnabled && animationController) animationController->update();
}

void Character::addListeners() {
    // With no world there is no frame event to hear, so create and attach the character to one
    // before enabling updates.
    if (world) listenWhileVisible(*world, Event::ENTER_FRAME, &Character::fixedUpdate, false, 0);
}

void Character::removeListeners() {
    if (world) stopListening(*world, Event::ENTER_FRAME, &Character::fixedUpdate);
}

void Character::fixedUpdate(Event&) {
    force = {FORCE_X(), 0};
    // A boost flag set by a hit lasts only until the next frame step.
    isBoosted = false;
    physicsBody.applyImpulse(force);
    if (_particleManager) updateParticles();
}

void Character::updateParticles() {
    if (!_particleManager) return;
    const double vx = physicsBody.linearVelocity().x;
    // Emission is switched only when the speed crosses the threshold, not on each frame; a speed
    // exactly at the threshold counts as too slow.
    if (vx > PARTICLE_TRAIL_EMISSION_THRESHOLD && _particleManager->isEmissionPaused()) {
        _particleManager->resumeEmission();
    } else if (vx <= PARTICLE_TRAIL_EMISSION_THRESHOLD && !_particleManager->isEmissionPaused()) {
        _particleManager->pauseEmission();
    }
    _particleManager->updatePosition(x() + emitterOffsetX, y() + emitterOffsetY);
}

void Character::onTouchDown(double) {}

void Character::onTouchMoved(double y) {
    if (!userInputEnabled) return;
    // -1 means no earlier move in this touch. The first move becomes the baseline and gives no
    // impulse: moves at 200 and then 215 give 0 and then 15 times the scale.
    if (lastY == -1) lastY = y;
    impulse = {0, (y - lastY) * FORCE_Y_TOUCH_SCALE()};
    physicsBody.applyImpulse(impulse);
    lastY = y;
}

// Forgets the last height, so the next touch does not turn the gap between two fingers' positions
// into a sudden impulse.
void Character::onTouchUp() { lastY = -1; }

void Character::onBoostHit(const std::string&) { isBoosted = true; }

void Character::onObstacleHit(const std::string& kind) {
    // Other kinds of obstacle have no effect here; each bush hit starts the counter again from 0.
    if (kind != "bush") return;
    reverseBoosted = true;
    draggingCounter = 0;
}

void Character::onCollectableCollected(const std::string&) {}

void Character::onGameComplete() { disableUserInput(); }

void Character::handleContact(const runtime::PhysicsContact&) {}

void Character::setParticleManager(std::shared_ptr<ParticleManager> manager) {
    _particleManager = std::move(manager);
    // The marker only supplies the offset and is removed once read. A later call finds none and
    // keeps the stored offsets, which stay at their earlier values too if there was no marker.
    if (auto marker = getChildByName("emitter_position")) {
        emitterOffsetX = marker->x();
        emitterOffsetY = marker->y();
        removeChild(marker.get());
    }
}

bool Character::isUsingMouse() {
    if (_keyInputManager && (_keyInputManager->keyIsDown(runtime::KeyboardEvent::UP) ||
                             _keyInputManager->keyIsDown(runtime::KeyboardEvent::DOWN)))
        _isUsingMouse = false;
    return false;
}

void Character::hover() {
    auto self = std::static_pointer_cast<Character>(shared_from_this());
    // Swings between the current y and y + 10, for example 100 and 110, without end; destroy() is
    // what stops it here.
    runtime::Tweener::current().to(self, 1, {{runtime::tweenY, y() + 10}},
                                   {.ease = runtime::Easing::quadOut, .repeat = -1, .yoyo = true});
}

void Character::destroy() {
    if (onBoostSignal) {
        onBoostSignal->removeAll();
        onBoostSignal.reset();
    }
    // Ends the hover before the parts are released, so no tween goes on moving a destroyed
    // character.
    runtime::Tweener::current().killTweensOf(static_cast<const DisplayObject*>(this));
    _particleManager.reset();
    _keyInputManager.reset();
    if (animationController) {
        animationController->destroy();
        animationController.reset();
    }
    // The base is torn down last, once the character's own helpers are gone.
    BodyShape::destroy();
}

}  // namespace app
