/*
 * Integer pixel rectangles, and direct access to the pixels of a Cairo image surface between a
 * flush and a mark-dirty.
 */
#include "runtime/render/ImagePixels.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace runtime {

PixelRect PixelRect::intersected(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Rectangles that miss each other would give crossed edges, such as 20 to 10, so one plain
    // empty value is answered instead.
    return r.empty() ? PixelRect{} : r;
}

PixelRect PixelRect::united(const PixelRect& o) const {
    // An empty rectangle must not stretch the result towards its own coordinates.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

namespace {

// Held so that even the difference of two edges, at most 2e9, fits an int.
int clampToInt(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

}  // namespace

PixelRect PixelRect::rounded(const Rectangle& r) {
    return {clampToInt(std::round(r.x)), clampToInt(std::round(r.y)), clampToInt(std::round(r.right())),
            clampToInt(std::round(r.bottom()))};
}

// An extent from 2.6 to 4.2 becomes 2 to 5 here, but 3 to 4 in rounded().
PixelRect PixelRect::enclosing(const Rectangle& r) {
    return {clampToInt(std::floor(r.x)), clampToInt(std::floor(r.y)), clampToInt(std::ceil(r.right())),
            clampToInt(std::ceil(r.bottom()))};
}

ImagePixels::ImagePixels(cairo_surface_t* surface) : surface_(surface) {
    cairo_surface_flush(surface_);
    data_ = cairo_image_surface_get_data(surface_);
    // Without pixel data the size is 0, so loops over the rows do nothing.
    width_ = data_ ? cairo_image_surface_get_width(surface_) : 0;
    height_ = data_ ? cairo_image_surface_get_height(surface_) : 0;
    stride_ = cairo_image_surface_get_stride(surface_);
    opaque_ = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24;
}

ImagePixels::~ImagePixels() { cairo_surface_mark_dirty(surface_); }

}  // namespace runtime
