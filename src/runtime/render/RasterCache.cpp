/*
 * Keeps painted content as an image and redraws it by shifting that image while its transform
 * changes only by whole pixels. draw() asks serves() whether the image still fits, and otherwise
 * renders it anew or calls the paint callback directly. A limit may cut the image to part of the
 * content; matrix_, bounds_ and limit_ describe the image held and must change along with it.
 */
#include "runtime/render/RasterCache.h"

#include "runtime/render/CairoMatrix.h"
#include "runtime/render/Painter.h"

#include <cmath>

namespace runtime {

namespace {

// The tolerance absorbs floating-point error in summed translations.
bool wholePixels(double d) { return std::abs(d - std::round(d)) < 1e-9; }

PixelRect shifted(const PixelRect& r, int dx, int dy) { return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; }

}  // namespace

void RasterCache::invalidate() {
    image_ = {};
    coverage_ = {};
}

size_t RasterCache::bytes() const {
    const PixelRect& a = image_.area();
    return cached() ? size_t(a.width()) * size_t(a.height()) * 4 : 0;
}

PixelRect RasterCache::neededArea(const Matrix& device, const Rectangle& bounds) const {
    if (bounds.isEmpty()) return {};
    PixelRect area = PixelRect::enclosing(device.transformRect(bounds));
    // One pixel of margin on each side. cut() makes the same sum, so the two have to change
    // together.
    area = {area.x0 - 1, area.y0 - 1, area.x1 + 1, area.y1 + 1};
    return limit_ ? area.intersected(*limit_) : area;
}

bool RasterCache::wholePixelsApart(const Matrix& m, const Matrix& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && wholePixels(m.tx - n.tx) &&
           wholePixels(m.ty - n.ty);
}

bool RasterCache::movedByWholePixels(const Matrix& m) const { return cached() && wholePixelsApart(m, matrix_); }

bool RasterCache::cut(const Matrix& device, const Rectangle& bounds) const {
    if (!limit_ || bounds.isEmpty()) return false;
    PixelRect whole = PixelRect::enclosing(device.transformRect(bounds));
    whole = {whole.x0 - 1, whole.y0 - 1, whole.x1 + 1, whole.y1 + 1};
    return whole.intersected(*limit_) != whole;
}

bool RasterCache::serves(const Matrix& m) const {
    if (!movedByWholePixels(m)) return false;
    if (!limit_) return true;
    const int dx = int(std::round(m.tx - matrix_.tx)), dy = int(std::round(m.ty - matrix_.ty));
    // A cut image may lack pixels that a move brings into the limit. With a limit of 0 to 100,
    // content at 80 to 130 is held as 80 to 100; moved left by 10 it covers 70 to 90, but 70 to
    // 100 is needed.
    return shifted(image_.area(), dx, dy) == neededArea(m, bounds_);
}

void RasterCache::render(const Painter& painter, const Matrix& device, const PixelRect& area, const Paint& paint) {
    // Cleared first, so an area that is empty or too large leaves no stale image behind.
    image_ = {};
    if (area.empty() || static_cast<long>(area.width()) * area.height() > kMaxPixels) return;
    image_ = Offscreen(area);
    if (image_.empty()) return;
    ++renders_;
    Painter cachePainter(image_.surface());
    cachePainter.setSmoothing(painter.smoothing());
    paint(cachePainter, device);
    matrix_ = device;
    coverage_ = TileCoverage(image_);
}

void RasterCache::draw(Painter& painter, const Matrix& matrix, const Rectangle& bounds, const Paint& paint) {
    draw(painter, matrix, [&bounds] { return bounds; }, paint);
}

RasterCache::Outcome RasterCache::draw(Painter& painter, const Matrix& matrix, const Bounds& bounds,
                                       const Paint& paint, const std::optional<PixelRect>& limit) {
    Matrix device = matrix.concat(painter.currentMatrix());
    if (!CairoMatrix::drawable(device)) return {};
    // The held image was cut to the old limit.
    if (limit != limit_) invalidate();
    limit_ = limit;
    const PixelRect clip = painter.clipExtents();
    if (!serves(device)) {
        // Must be read before invalidate() discards the image it depends on.
        const bool missedByTheCut = movedByWholePixels(device);
        invalidate();
        // The callback runs only when the image does not serve, so a cache hit does not pay for
        // working out bounds.
        bounds_ = bounds();
        PixelRect area = neededArea(device, bounds_);
        if (area.intersected(clip).empty()) return {};  // nothing of it shows: drawn when it does
        // While cut content keeps moving, each image would soon be useless, so it is painted
        // directly. The first draw with an unchanged matrix ends the slide and renders an image.
        const bool stillSliding = sliding_ && device != lastDevice_ && cut(device, bounds_);
        sliding_ = missedByTheCut || stillSliding;
        lastDevice_ = device;
        if (sliding_) {
            paint(painter, matrix);
            return {true, true};
        }
        render(painter, device, area, paint);
    }
    lastDevice_ = device;
    // Still without an image after render(), for instance because the area exceeds kMaxPixels.
    if (!cached()) {
        paint(painter, matrix);
        return {false, true};
    }
    // Offsets are taken from the matrix the image was rendered with, not from the previous draw,
    // so rounding does not build up.
    const int dx = int(std::round(device.tx - matrix_.tx)), dy = int(std::round(device.ty - matrix_.ty));
    if (shifted(image_.area(), dx, dy).intersected(clip).empty()) return {};
    painter.drawImage(image_, dx, dy, coverage_);
    return {true, true};
}

}  // namespace runtime
