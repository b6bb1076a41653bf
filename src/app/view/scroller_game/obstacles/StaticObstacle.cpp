/*
 * Builds a bouncy circular body and registers it for contacts; without an enabled world
 * BodyShape::create makes no body, so create checks hasBody before joining the colliders.
 */
#include "app/view/scroller_game/obstacles/StaticObstacle.h"

namespace app {

StaticObstacle::StaticObstacle() {
    setClassName("StaticObstacle");
    _type = "Static";
    _friction = 0.1;
    _restitution = 0.6;
}

void StaticObstacle::shapes() { circle(); }

void StaticObstacle::create() {
    BodyShape::create();
    if (hasBody()) joinColliders(*this, "staticObstacle");
}

void StaticObstacle::handleContact(const runtime::PhysicsContact&) { announce(*this); }

void StaticObstacle::destroy() {
    dropContactSignal();
    BodyShape::destroy();
}

}  // namespace app
