#pragma once

#include "runtime/render/CairoTypes.h"

#include <string>

namespace runtime {

class BitmapData;

// Writes image surfaces to PNG files; false when the file cannot be written.
class PngWriter {
public:
    static bool write(cairo_surface_t* surface, const std::string& path);
    static bool write(const BitmapData& bitmap, const std::string& path);
};

}  // namespace runtime
