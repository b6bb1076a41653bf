#include "runtime/render/RasterCache.h"

#include "runtime/render/CairoMatrix.h"
#include "runtime/render/Painter.h"

#include <cmath>

namespace runtime {

namespace {

bool wholePixels(double d) { return std::abs(d - std::round(d)) < 1e-9; }

}  // namespace

void RasterCache::invalidate() { image_ = {}; }

bool RasterCache::serves(const Matrix& m) const {
    return cached() && m.a == matrix_.a && m.b == matrix_.b && m.c == matrix_.c && m.d == matrix_.d &&
           wholePixels(m.tx - matrix_.tx) && wholePixels(m.ty - matrix_.ty);
}

void RasterCache::render(const Painter& painter, const Matrix& device, const Rectangle& bounds,
                         const Paint& paint) {
    PixelRect area = PixelRect::enclosing(device.transformRect(bounds));
    area = {area.x0 - 1, area.y0 - 1, area.x1 + 1, area.y1 + 1};
    image_ = {};
    if (area.empty() || static_cast<long>(area.width()) * area.height() > kMaxPixels) return;
    image_ = Offscreen(area);
    if (image_.empty()) return;
    Painter cachePainter(image_.surface());
    cachePainter.setSmoothing(painter.smoothing());
    paint(cachePainter, device);
    matrix_ = device;
}

void RasterCache::draw(Painter& painter, const Matrix& matrix, const Rectangle& bounds, const Paint& paint) {
    Matrix device = matrix.concat(painter.currentMatrix());
    if (!CairoMatrix::drawable(device)) return;
    if (!serves(device)) render(painter, device, bounds, paint);
    if (!cached()) {
        paint(painter, matrix);
        return;
    }
    painter.drawImage(image_, static_cast<int>(std::round(device.tx - matrix_.tx)),
                      static_cast<int>(std::round(device.ty - matrix_.ty)));
}

}  // namespace runtime
