/*
 * Copies the pose of a physics body onto a display clip at every update, easing only the vertical
 * part.
 */
#include "app/view/flower_grab/BixPhysicsActor.h"

#include <cmath>
#include <stdexcept>

#include "runtime/display/DisplayObject.h"
#include "utils/math/SuperMath.h"

namespace app {

BixPhysicsActor::BixPhysicsActor(runtime::PhysicsBody body, std::shared_ptr<runtime::DisplayObject> skin)
    : PhysicsActor(std::move(body), std::move(skin)) {
    if (!this->skin) throw std::invalid_argument("BixPhysicsActor: no skin");
}

void BixPhysicsActor::update() {
    auto position = body.position();
    skin->setX(position.x);
    // With the body 10 units below, the clip moves down 5, then 2.5 more if the body stays.
    skin->setY(skin->y() + (position.y - skin->y()) * 0.5);
    skin->setRotation(std::floor(utils::SuperMath::radiansToDegrees(body.angle()) + 0.5));
}

}  // namespace app
