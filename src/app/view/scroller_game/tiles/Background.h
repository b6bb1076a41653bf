#pragma once

#include "app/view/scroller_game/tiles/Tile.h"

namespace app {

// A tile of a background layer.
class Background : public Tile {
public:
    Background() { setClassName("Background"); }
};

}  // namespace app
