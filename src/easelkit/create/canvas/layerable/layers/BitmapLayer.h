#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "easelkit/create/canvas/layerable/layers/ICanvasLayer.h"

namespace easelkit {

// A layer of pixels at a resolution scale: whatever is drawn into it is
// placed in view units and scaled by the resolution scale into its pixels.
class BitmapLayer : public ICanvasLayer {
public:
    // The size is in pixels, fractions dropped. The fill colour is 0xAARRGGBB,
    // so the default is white at alpha 0 on a transparent layer (opaque white
    // on an opaque one).
    BitmapLayer(double width, double height, double resolutionScale, bool transparent = false,
                uint32_t fillColour = 0xFFFFFF);

    // The source goes through `matrix` (identity when none), then the scale
    // by the resolution scale.
    void draw(const CanvasSource& source, const std::optional<runtime::Matrix>& matrix = std::nullopt,
              const std::optional<runtime::ColorTransform>& colourTransform = std::nullopt,
              runtime::BlendMode blendMode = runtime::BlendMode::Normal,
              const std::optional<runtime::Rectangle>& clipRect = std::nullopt, bool smoothing = false);

    const std::shared_ptr<runtime::BitmapData>& bitmapData() const { return bitmap_; }
    double resolutionScale() const { return resolutionScale_; }

    void destroy() override;
    void clear() override;
    runtime::BlendMode blendMode() const override { return blendMode_; }
    void setBlendMode(runtime::BlendMode mode) override { blendMode_ = mode; }
    bool smooth() const override { return smooth_; }
    void setSmooth(bool smooth) override { smooth_ = smooth; }
    runtime::ColorTransform colourTransform() const override { return colourTransform_; }
    void setColourTransform(const runtime::ColorTransform& transform) override { colourTransform_ = transform; }
    bool isAutoCompositable() const override { return true; }
    CanvasSource drawable() const override { return bitmap_; }

private:
    std::shared_ptr<runtime::BitmapData> bitmap_;
    double resolutionScale_;
    runtime::BlendMode blendMode_ = runtime::BlendMode::Normal;
    bool smooth_ = true;
    runtime::ColorTransform colourTransform_;
};

}  // namespace easelkit
