#pragma once

#include "app/view/scroller_game/BixnunaWorld.h"

namespace app {

// The trolley run's world: no vertical gravity, the trolley rolls on a
// flat meadow seen from the side.
class TrolleyRunWorld : public BixnunaWorld {
public:
    TrolleyRunWorld() {
        setClassName("TrolleyRunWorld");
        gravityY = 0;
    }
};

}  // namespace app
