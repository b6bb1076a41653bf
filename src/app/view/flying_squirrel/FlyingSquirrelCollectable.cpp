/*
 * Takes a fruit through three states: hanging, falling and waiting to be destroyed. Contacts move
 * the state forward, while onFrame() pushes the falling body, copies its position to the art and
 * watches for a miss. Both endings meet in resolve(), which hides the art and marks the fruit, and
 * the following onFrame() announces it. That gap keeps the controller from destroying the fruit in
 * the middle of a contact.
 */
#include "app/view/flying_squirrel/FlyingSquirrelCollectable.h"

#include <stdexcept>

#include "app/view/common/particles/DynamicTypedParticleManager.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "runtime/events/Event.h"
#include "runtime/physics/PhysicsSpace.h"

namespace app {

void FlyingSquirrelCollectable::handleSensorContact(const runtime::PhysicsContact& contact) {
    const std::string tag = BodyUserData::tagOf(contact.first);
    // Returns before the touch is recorded: if lastTouchedBy_ remembered it, the same runner's
    // later catch would be dropped as a repeat.
    if (tag == "runningplayer" && _state != STATE_DYNAMIC) return;  // nothing is falling to catch
    if (contact.first == lastTouchedBy_) return;
    lastTouchedBy_ = contact.first;
    auto keep = shared_from_this();  // a listener may take the level down
    if (tag == "player") {
        if (_state != STATE_STATIC) return;
        knockLoose();
        announce(*this);
    } else if (tag == "runningplayer") {
        resolve();
        if (_particleManager && fallingClip_) _particleManager->emit(fallingClip_->x(), fallingClip_->y(), kind());
        announce(*this);
        physicsBody.remove();
    }
}

void FlyingSquirrelCollectable::knockLoose() {
    auto holder = holderOf(*this);
    fallingClip_ = holder ? holder->getChildByName("collectableClip") : nullptr;
    if (!fallingClip_ || !holder->parent()) {
        throw std::runtime_error("Pickup \"" + name() + "\" (" + kind() + "): its holder has no \"collectableClip\"");
    }
    runtime::DisplayObjectContainer& level = *holder->parent();
    // Goes through global coordinates, so the art does not jump when its parent changes from the
    // holder to the level.
    const runtime::Point at = level.globalToLocal(holder->localToGlobal({fallingClip_->x(), fallingClip_->y()}));
    holder->removeChild(fallingClip_.get());
    level.addChild(fallingClip_);
    fallingClip_->setX(at.x);
    fallingClip_->setY(at.y);
    setType("Dynamic");
    // Listening starts here and not at creation, so a fruit still hanging does no frame work.
    listenWhileVisible(*this, runtime::Event::ENTER_FRAME, &FlyingSquirrelCollectable::onFrame, false, FRAME_PRIORITY);
    holder->play();
    _state = STATE_DYNAMIC;
}

void FlyingSquirrelCollectable::resolve() {
    if (fallingClip_) fallingClip_->setVisible(false);
    markedForDestruction_ = true;
    _state = STATE_AWAITING_DESTROY;
}

void FlyingSquirrelCollectable::onFrame(runtime::Event&) {
    auto keep = shared_from_this();  // the controller destroys it from here
    if (_state == STATE_DYNAMIC) {
        // No push while the game is paused: the pushes would pile up and
        // throw the fruit out of the level on resume.
        if (world && world->paused) return;
        physicsBody.applyImpulse(PUSH);
        fallingClip_->setX(physicsBody.position().x);
        fallingClip_->setY(physicsBody.position().y);
        // At exactly 500 the fruit is still in play. After a miss the else-if below is not reached
        // in this call, so the announcement waits for the next frame.
        if (fallingClip_->y() > MISSED_BELOW_Y) {
            caught = false;
            resolve();
        }
    } else if (_state == STATE_AWAITING_DESTROY && markedForDestruction_) {
        markedForDestruction_ = false;
        stopListening(*this, runtime::Event::ENTER_FRAME, &FlyingSquirrelCollectable::onFrame);
        // The local copy keeps the signal alive through the dispatch, since a listener that calls
        // destroy() resets the member meanwhile.
        if (auto signal = awaitingDesructionSignal) {
            signal->dispatch(std::static_pointer_cast<FlyingSquirrelCollectable>(keep));
        }
    }
}

void FlyingSquirrelCollectable::destroy() {
    if (awaitingDesructionSignal) {
        awaitingDesructionSignal->removeAll();
        awaitingDesructionSignal.reset();
    }
    stopListening(*this, runtime::Event::ENTER_FRAME, &FlyingSquirrelCollectable::onFrame);
    Collectable::destroy();
}

}  // namespace app
