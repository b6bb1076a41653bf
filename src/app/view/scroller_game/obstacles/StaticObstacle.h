#pragma once

#include "app/view/scroller_game/LevelObject.h"
#include "app/view/scroller_game/physics_utils/BodyShape.h"

namespace runtime {
struct PhysicsContact;
}

namespace app {

// A solid obstacle that stays where it is drawn (a rock, a stump): a static
// circle of half the clip's own width at its registration point, friction
// 0.1 and a lively bounce (0.6), tagged "staticObstacle".
class StaticObstacle : public BodyShape, public LevelObject {
public:
    StaticObstacle();

    // A contact routed to it: announces (name, holder).
    virtual void handleContact(const runtime::PhysicsContact& contact);

protected:
    void create() override;
    void destroy() override;
    void shapes() override;
};

}  // namespace app
