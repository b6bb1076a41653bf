/*
 * Moves a character by placing her body at a fixed offset from the view on each step, and derives
 * her speed from the distance between two steps. create needs the body made by the base class
 * before it can tag it and listen to the animation. fixedUpdate then moves, checks the animation
 * state and records the position, in that order.
 */
#include "app/view/flying_squirrel/RunningCharacter.h"

#include <cmath>
#include <stdexcept>

#include "app/view/scroller_game/camera/CameraView2D.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "runtime/events/Event.h"

namespace app {

RunningCharacter::RunningCharacter() {
    setClassName("RunningCharacter");
    _restitution = 0;
}

void RunningCharacter::create() {
    FlyingSquirrelCharacter::create();
    if (!hasBody()) return;
    physicsBody.setUserData(BodyUserData{std::static_pointer_cast<BodyShape>(shared_from_this()), "runningplayer"});
    setRestitution(0);
    if (auto animation = getChildByName("animation")) listenWhileVisible(*animation, PANTING, &RunningCharacter::onPanting);
}

void RunningCharacter::shapes() {
    runtime::DisplayObject* collider = getChildByName("collider").get();
    if (!collider) {
        throw std::runtime_error("RunningCharacter \"" + name() + "\" (" + className() + "): no child \"collider\"");
    }
    box(collider->width(), collider->height(), {collider->x(), collider->y()});
}

double RunningCharacter::speed() const {
    // Until a first step has been recorded there is nothing to compare with, and the speed is 0.
    if (!previousX_ || !hasBody()) return 0;
    return (physicsBody.position().x - *previousX_) / FRAME_SECONDS;
}

void RunningCharacter::fixedUpdate(runtime::Event&) {
    if (!hasBody()) return;
    if (cameraView && cameraView->containerClip()) {
        const runtime::Point at = physicsBody.position();
        // Only x is replaced; y and the angle stay as the physics left them. With the container at
        // -400 the body goes to 570, at -410 to 580, and speed() then gives 10 / 0.04 = 250.
        physicsBody.setTransform({std::abs(cameraView->containerClip()->x()) + VIEW_X, at.y}, physicsBody.angle());
    }
    checkAnimState();
    // Recorded after checkAnimState: written earlier, it would equal the current position and any
    // speed read there would be 0.
    previousX_ = physicsBody.position().x;
    if (_particleManager) updateParticles();
}

void RunningCharacter::onPanting(runtime::Event& event) {
    event.stopPropagation();  // heard once: as hers
    runtime::Event panting(PANTING);
    dispatchEvent(panting);
}

void RunningCharacter::destroy() {
    cameraView.reset();
    characterToTrack_.reset();
    FlyingSquirrelCharacter::destroy();
}

}  // namespace app
