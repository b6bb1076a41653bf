#include "runtime/render/Offscreen.h"

#include <cairo.h>

namespace runtime {

Offscreen::Offscreen(const PixelRect& area) : area_(area) {
    if (area.empty()) return;
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height()));
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        surface_.reset();
        area_ = {};
        return;
    }
    cairo_surface_set_device_offset(surface_.get(), -area.x0, -area.y0);
}

ContextHandle Offscreen::createContext() const { return ContextHandle(cairo_create(surface_.get())); }

Offscreen Offscreen::copiedInto(const PixelRect& area) const {
    Offscreen copy(area);
    if (copy.empty() || empty()) return copy;
    ContextHandle cr = copy.createContext();
    cairo_set_source_surface(cr.get(), surface_.get(), 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return copy;
}

}  // namespace runtime
