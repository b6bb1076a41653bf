#pragma once

#include "app/view/scroller_game/tiles/Tile.h"

namespace app {

// The animated strip the camera shows as its background clip.
class AnimatingTile : public Tile {
public:
    AnimatingTile() { setClassName("AnimatingTile"); }
};

}  // namespace app
