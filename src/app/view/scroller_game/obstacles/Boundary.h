#pragma once

#include "app/view/scroller_game/physics_utils/BodyShape.h"

namespace app {

// An invisible wall of the level: a static box of the clip's own bounds,
// friction 0.1, no bounce, no user data and no callback type.
class Boundary : public BodyShape {
public:
    Boundary() {
        setClassName("Boundary");
        _type = "Static";
        _friction = 0.1;
        _restitution = 0;
        setVisible(false);
    }

protected:
    void shapes() override { box(); }
};

}  // namespace app
