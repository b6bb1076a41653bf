#include "app/view/scroller_game/camera/TileableSkyBoxLayer.h"

#include <algorithm>
#include <cmath>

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
    tiles_.push_back(std::move(tile));
}

void TileableSkyBoxLayer::update(double dx, double dy) {
    if (tiles_.empty()) return;
    if (tiles_.size() == 1) copyLoneTile();
    runtime::DisplayObject& first = *tiles_.front();
    first.setX(first.x() + dx * scrollSpeed);
    first.setY(first.y() + dy * scrollSpeed);
    lineUp();
    wrap();
}

void TileableSkyBoxLayer::copyLoneTile() {
    const runtime::DisplayObject& tile = *tiles_.front();
    const int width = std::max(1, static_cast<int>(std::ceil(tile.width())));
    const int height = std::max(1, static_cast<int>(std::ceil(tile.height())));
    auto pixels = std::make_shared<runtime::BitmapData>(width, height, true, 0);
    pixels->draw(tile);
    addTile(std::make_shared<runtime::Bitmap>(pixels));
}

void TileableSkyBoxLayer::lineUp() {
    for (size_t i = 1; i < tiles_.size(); ++i) {
        const runtime::DisplayObject& previous = *tiles_[i - 1];
        tiles_[i]->setX(previous.x() + previous.width() - OVERLAP);
        tiles_[i]->setY(previous.y());
    }
}

void TileableSkyBoxLayer::wrap() {
    runtime::DisplayObject& first = *tiles_.front();
    runtime::DisplayObject& last = *tiles_.back();
    if (tiles_[1]->x() < 0) {
        first.setX(last.x() + last.width());
        std::rotate(tiles_.begin(), tiles_.begin() + 1, tiles_.end());
    } else if (first.x() > 0) {
        last.setX(first.x() - last.width());
        std::rotate(tiles_.rbegin(), tiles_.rbegin() + 1, tiles_.rend());
    }
}

void TileableSkyBoxLayer::destroy() { tiles_.clear(); }

}  // namespace app
