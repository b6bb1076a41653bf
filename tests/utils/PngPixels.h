/*
 * Counts the pixels of a PNG file that satisfy a colour test, for checks on rendered images.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/render/CairoHandles.h"

namespace testutil {

// The pixels of a PNG file whose colour matches, from row `minY` down.
inline int countPixels(const std::string& png, const std::function<bool(int r, int g, int b)>& match, int minY = 0) {
    runtime::SurfaceHandle image(cairo_image_surface_create_from_png(png.c_str()));
    cairo_surface_t* s = image.get();
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Without pixel data, as when the file could not be loaded, the count is 0, the same as for no
    // match.
    if (!data) return 0;
    const int stride = cairo_image_surface_get_stride(s);
    int n = 0;
    for (int y = minY; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
            // Rows are stride bytes apart. In 0xFF4466AA the match sees 0x44, 0x66 and 0xAA; the
            // top byte is ignored.
            uint32_t c = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            if (match((c >> 16) & 255, (c >> 8) & 255, c & 255)) ++n;
        }
    return n;
}

}  // namespace testutil
