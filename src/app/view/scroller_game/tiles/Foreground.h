#pragma once

#include "app/view/scroller_game/tiles/Tile.h"

namespace app {

// A tile of the foreground layer.
class Foreground : public Tile {
public:
    Foreground() { setClassName("Foreground"); }
};

}  // namespace app
