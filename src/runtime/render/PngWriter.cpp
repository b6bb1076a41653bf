/*
 * Saves a Cairo surface as a PNG, with the bitmap overload passing on its surface; a null surface
 * or a failed write gives false.
 */
#include "runtime/render/PngWriter.h"

#include <cairo.h>

#include "runtime/render/BitmapData.h"

namespace runtime {

bool PngWriter::write(cairo_surface_t* surface, const std::string& path) {
    if (!surface) return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool PngWriter::write(const BitmapData& bitmap, const std::string& path) {
    return write(bitmap.surface(), path);
}

}  // namespace runtime
