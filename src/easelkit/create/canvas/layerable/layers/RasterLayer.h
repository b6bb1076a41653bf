#pragma once

#include <memory>

#include "easelkit/create/canvas/layerable/layers/BitmapLayer.h"
#include "easelkit/create/canvas/layerable/layers/ICanvasLayer.h"

namespace runtime {
class Bitmap;
class DisplayObject;
class Sprite;
}  // namespace runtime

namespace easelkit {

// A layer that shows its own raster: a display container holding a view of
// a transparent raster at resolution 1. The container's blend mode and
// colour transform are the layer's; the canvas shows the container itself,
// so refresh leaves it out.
class RasterLayer : public ICanvasLayer {
public:
    // The raster's view is shown at `viewScale`.
    RasterLayer(double width, double height, double viewScale);

    const std::shared_ptr<runtime::Sprite>& view() const { return view_; }
    const std::shared_ptr<BitmapLayer>& raster() const { return raster_; }

    void destroy() override;
    // Keeps what the raster holds.
    void clear() override {}
    runtime::BlendMode blendMode() const override;
    void setBlendMode(runtime::BlendMode mode) override;
    bool smooth() const override;
    void setSmooth(bool smooth) override;
    runtime::ColorTransform colourTransform() const override;
    void setColourTransform(const runtime::ColorTransform& transform) override;
    bool isAutoCompositable() const override { return false; }
    CanvasSource drawable() const override;

protected:
    // Draws the object stretched over the whole raster, over what it holds.
    void drawStretched(const std::shared_ptr<runtime::DisplayObject>& object);

private:
    std::shared_ptr<runtime::Sprite> view_;
    std::shared_ptr<BitmapLayer> raster_;
    std::shared_ptr<runtime::Bitmap> rasterView_;
};

}  // namespace easelkit
