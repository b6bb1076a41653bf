#pragma once

#include "runtime/geom/Geometry.h"

#include "runtime/render/CairoTypes.h"

#include <cstdint>

namespace runtime {

// A rectangle of whole pixels; x1/y1 are exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool operator==(const PixelRect&) const = default;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    PixelRect intersected(const PixelRect& o) const;
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    PixelRect united(const PixelRect& o) const;
    // The pixels whose centres a rectangle covers (edges rounded to the nearest pixel).
    static PixelRect rounded(const Rectangle& r);
    // The smallest pixel rectangle holding all of `r`.
    static PixelRect enclosing(const Rectangle& r);
};

// Direct access to the premultiplied words of a Cairo image surface (ARGB32,
// or RGB24 whose words read as opaque). Flushes Cairo's pending drawing on
// construction and marks the surface dirty when it goes.
class ImagePixels {
public:
    explicit ImagePixels(cairo_surface_t* surface);
    ~ImagePixels();
    ImagePixels(const ImagePixels&) = delete;
    ImagePixels& operator=(const ImagePixels&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool opaque() const { return opaque_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }

    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data_ + static_cast<long>(y) * stride_); }
    uint32_t word(int x, int y) const { return opaque_ ? (row(y)[x] | 0xFF000000u) : row(y)[x]; }
    void setWord(int x, int y, uint32_t w) { row(y)[x] = w; }

private:
    cairo_surface_t* surface_;
    unsigned char* data_;
    int width_, height_, stride_;
    bool opaque_;
};

}  // namespace runtime
