#pragma once

#include "app/view/scroller_game/BixnunaWorld.h"

namespace app {

// The flying squirrel's world: no gravity at all. Bix flies on his pushes
// and Nuna is held on her ground line by the level's boundaries.
class FlyingSquirrelWorld : public BixnunaWorld {
public:
    FlyingSquirrelWorld() {
        setClassName("FlyingSquirrelWorld");
        gravityY = 0;
    }
};

}  // namespace app
