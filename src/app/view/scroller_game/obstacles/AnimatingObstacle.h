#pragma once

#include "app/view/scroller_game/LevelObject.h"
#include "app/view/scroller_game/physics_utils/BodyShape.h"

namespace runtime {
struct PhysicsContact;
}

namespace app {

// A solid obstacle on an animated part of the level: a kinematic box of the
// clip's own bounds that neither drives the clip nor follows it ("Animated"),
// friction 0.1, bounce 0.4, with no tag.
class AnimatingObstacle : public BodyShape, public LevelObject {
public:
    AnimatingObstacle();

    // A contact routed to it: announces (name, holder).
    virtual void handleContact(const runtime::PhysicsContact& contact);

protected:
    void create() override;
    void destroy() override;
    void shapes() override { box(); }
};

}  // namespace app
