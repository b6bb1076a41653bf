/*
 * Gives up a handle's reference to its Cairo object when the handle ends.
 */
#include "runtime/render/CairoHandles.h"

#include <cairo.h>

namespace runtime {

void CairoSurfaceRelease::operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
void CairoContextRelease::operator()(cairo_t* cr) const { cairo_destroy(cr); }

}  // namespace runtime
