/*
 * Rasterizes a drawing: its figures become one path list, drawn with smoothing over a bitmap
 * created with the background colour.
 */
#include "runtime/assets/BitmapRasterizer.h"

#include <algorithm>
#include <cmath>

#include "runtime/assets/DrawingPaths.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/Painter.h"

namespace runtime {

namespace {

// Packs alpha into the top byte: 0.5 * 255 is 127.5, which rounds to 128, so 0x336699 becomes
// 0x80336699. The mask keeps high bits of rgb out of the alpha.
uint32_t argb(uint32_t rgb, double alpha) {
    auto a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return a << 24 | (rgb & 0xFFFFFF);
}

}  // namespace

std::shared_ptr<BitmapData> BitmapRasterizer::render(const BitmapDescription& description) {
    uint32_t background = description.background ? argb(*description.background, description.backgroundAlpha) : 0;
    auto bitmap = std::make_shared<BitmapData>(description.width, description.height, true, background);
    PathList paths = DrawingPaths::paths(description.drawing);
    BitmapDrawOptions options;
    options.smoothing = true;
    bitmap->draw([&paths](Painter& painter, const Matrix& matrix) { painter.drawPath(paths, matrix); }, options);
    return bitmap;
}

}  // namespace runtime
