#pragma once

#include "app/view/scroller_game/physics_utils/World.h"

namespace app {

// The world class of the side-scroller levels: the World's defaults, a
// gravity of (0, 10) and no debug drawing; the game worlds set their own.
class BixnunaWorld : public World {
public:
    BixnunaWorld() { setClassName("BixnunaWorld"); }
};

}  // namespace app
