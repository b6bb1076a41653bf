/*
 * Owns one pixel buffer that draws are composed into, with the resolution scale added after the
 * caller's matrix; once destroy() has dropped the buffer, draw() and clear() do nothing.
 */
#include "easelkit/create/canvas/layerable/layers/BitmapLayer.h"

#include "runtime/render/BitmapData.h"

namespace easelkit {

namespace {
constexpr uint32_t WHITE_AT_ALPHA_ZERO = 0x00FFFFFF;
}

BitmapLayer::BitmapLayer(double width, double height, double resolutionScale, bool transparent, uint32_t fillColour)
    : bitmap_(std::make_shared<runtime::BitmapData>(static_cast<int>(width), static_cast<int>(height), transparent,
                                                    fillColour)),
      resolutionScale_(resolutionScale) {}

void BitmapLayer::draw(const CanvasSource& source, const std::optional<runtime::Matrix>& matrix,
                       const std::optional<runtime::ColorTransform>& colourTransform, runtime::BlendMode blendMode,
                       const std::optional<runtime::Rectangle>& clipRect, bool smoothing) {
    if (!bitmap_) return;
    runtime::BitmapDrawOptions options;
    // The scale goes last so that it stretches the matrix's translation too: at a resolution scale
    // of 2, a source moved by (10, 5) lands at pixel (20, 10).
    options.matrix = matrix.value_or(runtime::Matrix{}).concat(
        runtime::Matrix::scaling(resolutionScale_, resolutionScale_));
    options.colorTransform = colourTransform.value_or(runtime::ColorTransform{});
    options.blend = blendMode;
    options.clipRect = clipRect;
    options.smoothing = smoothing;
    source.drawInto(*bitmap_, options);
}

void BitmapLayer::destroy() {
    // Disposed before the reference is dropped, so others still sharing this bitmap are left with
    // a disposed one.
    if (bitmap_) bitmap_->dispose();
    bitmap_.reset();
}

void BitmapLayer::clear() {
    if (bitmap_) bitmap_->fillRect(bitmap_->rect(), WHITE_AT_ALPHA_ZERO);
}

}  // namespace easelkit
