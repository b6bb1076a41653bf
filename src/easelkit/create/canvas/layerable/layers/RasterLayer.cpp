/*
 * Puts a transparent bitmap layer on show through a bitmap inside a sprite: drawing goes into the
 * raster, blend mode and colour transform go to the sprite, and the smoothing flag is kept by the
 * raster.
 */
#include "easelkit/create/canvas/layerable/layers/RasterLayer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/BitmapData.h"

namespace easelkit {

RasterLayer::RasterLayer(double width, double height, double viewScale)
    : view_(std::make_shared<runtime::Sprite>()),
      raster_(std::make_shared<BitmapLayer>(width, height, 1, true, 0x00FFFFFF)),
      rasterView_(std::make_shared<runtime::Bitmap>(raster_->bitmapData(), true)) {
    rasterView_->setScaleX(viewScale);
    rasterView_->setScaleY(viewScale);
    view_->addChild(rasterView_);
}

void RasterLayer::destroy() {
    if (raster_) raster_->destroy();
    if (rasterView_ && rasterView_->parent()) rasterView_->parent()->removeChild(rasterView_.get());
    // The sprite is kept, as the blend and colour accessors use it without a null check and may
    // still be called after this.
    raster_.reset();
    rasterView_.reset();
}

runtime::BlendMode RasterLayer::blendMode() const { return view_->blendMode(); }
void RasterLayer::setBlendMode(runtime::BlendMode mode) { view_->setBlendMode(mode); }
bool RasterLayer::smooth() const { return raster_ && raster_->smooth(); }
void RasterLayer::setSmooth(bool smooth) {
    if (raster_) raster_->setSmooth(smooth);
}
runtime::ColorTransform RasterLayer::colourTransform() const { return view_->colorTransform(); }
void RasterLayer::setColourTransform(const runtime::ColorTransform& transform) { view_->setColorTransform(transform); }

CanvasSource RasterLayer::drawable() const { return raster_ ? raster_->bitmapData() : nullptr; }

void RasterLayer::drawStretched(const std::shared_ptr<runtime::DisplayObject>& object) {
    // Sizes of zero or less are turned away here because the scales below divide by them.
    if (!raster_ || !object || object->width() <= 0 || object->height() <= 0) return;
    const auto& pixels = *raster_->bitmapData();
    // Each axis gets its own scale, so proportions may change: a 200 by 100 object on a 400 by 300
    // raster is scaled by 2 and 3.
    raster_->draw(object, runtime::Matrix::scaling(pixels.width() / object->width(), pixels.height() / object->height()));
}

}  // namespace easelkit
