/*
 * Registers the obstacle with joinColliders, under an empty tag, once the base class has made a
 * body, and drops the contact signal before the base teardown.
 */
#include "app/view/scroller_game/obstacles/AnimatingObstacle.h"

namespace app {

AnimatingObstacle::AnimatingObstacle() {
    setClassName("AnimatingObstacle");
    _type = "Animated";
    _friction = 0.1;
    _restitution = 0.4;
}

void AnimatingObstacle::create() {
    BodyShape::create();
    if (hasBody()) joinColliders(*this, "");
}

void AnimatingObstacle::handleContact(const runtime::PhysicsContact&) { announce(*this); }

void AnimatingObstacle::destroy() {
    dropContactSignal();
    BodyShape::destroy();
}

}  // namespace app
