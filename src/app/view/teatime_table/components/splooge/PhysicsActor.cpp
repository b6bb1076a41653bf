/*
 * Lets a physics body drive a picture, one way: update() overwrites the skin's x and y, so a
 * position set on the skin by hand lasts until the next call.
 */
#include "app/view/teatime_table/components/splooge/PhysicsActor.h"

#include "runtime/display/DisplayObject.h"

namespace app {

PhysicsActor::PhysicsActor(runtime::PhysicsBody body, std::shared_ptr<runtime::DisplayObject> skin)
    : body(std::move(body)), skin(std::move(skin)) {}

void PhysicsActor::update() {
    if (!skin) return;
    auto position = body.position();
    skin->setX(position.x);
    skin->setY(position.y);
}

}  // namespace app
