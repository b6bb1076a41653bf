#pragma once

#include <memory>

#include "runtime/render/CairoTypes.h"

namespace runtime {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* s) const;
};
struct CairoContextRelease {
    void operator()(cairo_t* cr) const;
};

// Owning handles for the Cairo objects the renderer creates.
using SurfaceHandle = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, CairoContextRelease>;

}  // namespace runtime
