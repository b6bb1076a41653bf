#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"

namespace app {

// A row of parallax tiles that scrolls by the camera's movement times its
// `scrollSpeed` and wraps: the first tile is the row's anchor, every other
// tile follows the one before it, overlapping it by one point, and a tile
// that scrolls off one end comes back at the other. A row of one tile gets
// a bitmap copy of it at its first update, so it always has two. The row
// keeps each tile's exact place; on the stage a tile is drawn at the whole
// device pixel nearest to it.
class TileableSkyBoxLayer : public runtime::Sprite {
public:
    static constexpr int OVERLAP = 1;

    explicit TileableSkyBoxLayer(double speed, std::shared_ptr<runtime::DisplayObject> tile = nullptr);

    double scrollSpeed;

    // Takes the tile out of its former parent and appends it to the row.
    void addTile(std::shared_ptr<runtime::DisplayObject> tile);
    void update(double dx, double dy);
    // Forgets the tiles; they stay displayed.
    void destroy();

    const std::vector<std::shared_ptr<runtime::DisplayObject>>& tiles() const { return tiles_; }
    // The exact place of the tile at `index` of tiles().
    runtime::Point tilePosition(size_t index) const { return at_[index]; }

private:
    void copyLoneTile();
    void lineUp();
    void wrap();
    void place();

    std::vector<std::shared_ptr<runtime::DisplayObject>> tiles_;
    std::vector<runtime::Point> at_;
};

}  // namespace app
