#pragma once

#include "app/view/teatime_table/components/splooge/PhysicsActor.h"

namespace app {

// Bix's clip on the hanging body: x follows the body, y moves half of the way
// to it each update (a softer bob), and the clip turns with the body, rounded
// to whole degrees (halves up).
class BixPhysicsActor : public PhysicsActor {
public:
    // Throws std::invalid_argument without a skin.
    BixPhysicsActor(runtime::PhysicsBody body, std::shared_ptr<runtime::DisplayObject> skin);

    void update() override;
};

}  // namespace app
