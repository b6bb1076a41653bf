/*
 * Scrolls a row of tiles by moving only its first one and deriving the rest. Each update shifts
 * the anchor, lines the others up behind it, wraps a tile from one end to the other if needed, and
 * then places the tiles on the stage. tiles_ and at_ are parallel, so whatever adds, rotates or
 * clears one must do the same to the other.
 */
#include "app/view/scroller_game/camera/TileableSkyBoxLayer.h"

#include <algorithm>
#include <cmath>

#include "app/view/scroller_game/camera/PixelSnap.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/BitmapData.h"

namespace app {

TileableSkyBoxLayer::TileableSkyBoxLayer(double speed, std::shared_ptr<runtime::DisplayObject> tile)
    : scrollSpeed(speed) {
    setClassName("TileableSkyBoxLayer");
    if (tile) addTile(std::move(tile));
}

void TileableSkyBoxLayer::addTile(std::shared_ptr<runtime::DisplayObject> tile) {
    addChild(tile);
    // The tile's own position counts only for the anchor; lineUp overwrites that of later tiles at
    // the next update.
    at_.push_back({tile->x(), tile->y()});
    tiles_.push_back(std::move(tile));
}

void TileableSkyBoxLayer::update(double dx, double dy) {
    if (tiles_.empty()) return;
    // wrap reads at_[1], so the row must have two tiles by then.
    if (tiles_.size() == 1) copyLoneTile();
    at_.front() = at_.front() + runtime::Point{dx, dy} * scrollSpeed;
    lineUp();
    wrap();
    place();
}

void TileableSkyBoxLayer::copyLoneTile() {
    const runtime::DisplayObject& tile = *tiles_.front();
    // Rounded up so that a fractional edge is not cut off, and at least 1 so that an empty tile
    // still gives a bitmap a valid size.
    const int width = std::max(1, static_cast<int>(std::ceil(tile.width())));
    const int height = std::max(1, static_cast<int>(std::ceil(tile.height())));
    auto pixels = std::make_shared<runtime::BitmapData>(width, height, true, 0);
    pixels->draw(tile);
    addTile(std::make_shared<runtime::Bitmap>(pixels));
}

void TileableSkyBoxLayer::lineUp() {
    for (size_t i = 1; i < tiles_.size(); ++i) at_[i] = {at_[i - 1].x + tiles_[i - 1]->width() - OVERLAP, at_[i - 1].y};
}

void TileableSkyBoxLayer::wrap() {
    const double lastWidth = tiles_.back()->width();
    // Three tiles of 400 at -400, -1 and 398: the second has passed 0, so the first goes to 398 +
    // 400 = 798 and becomes the last. It is set edge to edge; the next lineUp restores the overlap
    // and puts it at 797. At most one tile wraps per update.
    if (at_[1].x < 0) {
        at_.front().x = at_.back().x + lastWidth;
        std::rotate(tiles_.begin(), tiles_.begin() + 1, tiles_.end());
        std::rotate(at_.begin(), at_.begin() + 1, at_.end());
    } else if (at_.front().x > 0) {
        at_.back().x = at_.front().x - lastWidth;
        std::rotate(tiles_.rbegin(), tiles_.rbegin() + 1, tiles_.rend());
        std::rotate(at_.rbegin(), at_.rbegin() + 1, at_.rend());
    }
}

void TileableSkyBoxLayer::place() {
    for (size_t i = 0; i < tiles_.size(); ++i) {
        // The rounded point goes to the tile only, never back into at_, so rounding errors do not
        // add up over the updates.
        const runtime::Point drawn = PixelSnap::placed(*this, at_[i]);
        tiles_[i]->setX(drawn.x);
        tiles_[i]->setY(drawn.y);
    }
}

void TileableSkyBoxLayer::destroy() {
    tiles_.clear();
    at_.clear();
}

}  // namespace app
