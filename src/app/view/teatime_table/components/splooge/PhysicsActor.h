#pragma once

#include <memory>

#include "runtime/physics/PhysicsBody.h"

namespace runtime {
class DisplayObject;
}

namespace app {

// A display object placed on a physics body: update() copies the body's
// position (not its rotation) to the skin. Without a skin it does nothing.
// Physics and display share one space: a point of the body is a point of
// the skin's parent.
class PhysicsActor {
public:
    explicit PhysicsActor(runtime::PhysicsBody body, std::shared_ptr<runtime::DisplayObject> skin = nullptr);
    virtual ~PhysicsActor() = default;
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    virtual void update();

    runtime::PhysicsBody body;
    std::shared_ptr<runtime::DisplayObject> skin;
};

}  // namespace app
