/*
 * Puts a finished layer onto a target, limited to an area and optionally masked and faded.
 * composite() rejects the cases that draw nothing, then asks cairoOperator() whether Cairo has the
 * blend mode. If so, paintThroughCairo() does the work; otherwise paintByHand() uses that same
 * method to prepare the masked, faded layer and then mixes it with the target word by word. Layer,
 * mask and area are all in device pixels.
 */
#include "runtime/render/BlendCompositor.h"

#include <cairo.h>

#include "runtime/render/Premultiply.h"

#include <cmath>
#include <optional>

namespace runtime {

namespace {

// An empty result means the mode has to be computed by blendWord. A mode added here without an
// operator also needs its formula in blendChannel, which treats everything but Subtract as Invert.
std::optional<cairo_operator_t> cairoOperator(BlendMode blend) {
    switch (blend) {
        case BlendMode::Normal:
        case BlendMode::Layer:
            return CAIRO_OPERATOR_OVER;
        case BlendMode::Multiply:
            return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::Screen:
            return CAIRO_OPERATOR_SCREEN;
        case BlendMode::Lighten:
            return CAIRO_OPERATOR_LIGHTEN;
        case BlendMode::Darken:
            return CAIRO_OPERATOR_DARKEN;
        case BlendMode::Difference:
            return CAIRO_OPERATOR_DIFFERENCE;
        case BlendMode::Add:
            return CAIRO_OPERATOR_ADD;
        case BlendMode::Overlay:
            return CAIRO_OPERATOR_OVERLAY;
        case BlendMode::HardLight:
            return CAIRO_OPERATOR_HARD_LIGHT;
        case BlendMode::Erase:
            return CAIRO_OPERATOR_DEST_OUT;
        case BlendMode::Alpha:
            return CAIRO_OPERATOR_DEST_IN;
        case BlendMode::Subtract:
        case BlendMode::Invert:
            return std::nullopt;
    }
    return std::nullopt;
}

void clipToArea(cairo_t* cr, const PixelRect& area) {
    cairo_rectangle(cr, area.x0, area.y0, area.width(), area.height());
    cairo_clip(cr);
}

// B(source, backdrop) on unpremultiplied channels in 0..1.
double blendChannel(BlendMode blend, double source, double backdrop) {
    if (blend == BlendMode::Subtract) return std::max(0.0, backdrop - source);
    return 1 - backdrop;  // Invert
}

// Both words are premultiplied, so channels are divided by their alpha before blending. With
// Subtract, an opaque source channel of 0x40 over an opaque 0x60 gives 0x20. Where only one of the
// two covers the pixel, its own colour is kept in proportion.
uint32_t blendWord(BlendMode blend, uint32_t src, uint32_t dst) {
    double as = Premultiply::alphaOf(src) / 255.0, ab = Premultiply::alphaOf(dst) / 255.0;
    // Besides leaving the backdrop alone, this keeps the division by the source alpha below from
    // dividing by zero.
    if (as == 0) return dst;
    double ao = as + ab - as * ab;
    uint32_t out = static_cast<uint32_t>(std::lround(ao * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        double cs = Premultiply::channel(src, shift) / 255.0, cb = Premultiply::channel(dst, shift) / 255.0;
        double mixed = ab > 0 ? blendChannel(blend, cs / as, cb / ab) : 0;
        double co = cs * (1 - ab) + cb * (1 - as) + as * ab * mixed;
        // A premultiplied channel may not exceed its alpha, so rounding errors are clamped to ao.
        out |= static_cast<uint32_t>(std::lround(std::clamp(co, 0.0, ao) * 255)) << shift;
    }
    return out;
}

}  // namespace

void BlendCompositor::composite(cairo_t* target, const Offscreen& layer, const PixelRect& area,
                                const Offscreen* mask, BlendMode blend, double alpha) {
    const PixelRect part = layer.area().intersected(area);
    // Written as a negation so that a NaN opacity is rejected too.
    if (layer.empty() || part.empty() || !(alpha > 0)) return;
    if (mask && mask->empty()) return;
    if (auto op = cairoOperator(blend)) {
        paintThroughCairo(target, layer, part, mask, *op, std::min(alpha, 1.0));
    } else {
        paintByHand(target, layer, part, mask, blend, std::min(alpha, 1.0));
    }
}

void BlendCompositor::paintThroughCairo(cairo_t* cr, const Offscreen& layer, const PixelRect& area,
                                        const Offscreen* mask, cairo_operator_t op, double alpha) {
    cairo_save(cr);
    // The area is in device pixels, so the caller's transform must not apply to it. The restore at
    // the end brings back the matrix, clip and operator.
    cairo_identity_matrix(cr);
    // The clip matters for operators such as DEST_IN, which would otherwise clear the target
    // outside the layer as well.
    clipToArea(cr, area);
    cairo_set_operator(cr, op);
    if (mask) {
        if (alpha < 1) {
            cairo_push_group(cr);
            cairo_set_source_surface(cr, layer.surface(), 0, 0);
            cairo_paint_with_alpha(cr, alpha);
            cairo_pop_group_to_source(cr);
        } else {
            cairo_set_source_surface(cr, layer.surface(), 0, 0);
        }
        cairo_mask_surface(cr, mask->surface(), 0, 0);
    } else {
        cairo_set_source_surface(cr, layer.surface(), 0, 0);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void BlendCompositor::paintByHand(cairo_t* cr, const Offscreen& layer, const PixelRect& part,
                                  const Offscreen* mask, BlendMode blend, double alpha) {
    // The layer's part as it would arrive: masked and faded.
    Offscreen source(part);
    if (source.empty()) return;
    {
        // The inner block ends the context before the source's pixels are read.
        ContextHandle scr = source.createContext();
        paintThroughCairo(scr.get(), layer, part, mask, CAIRO_OPERATOR_SOURCE, alpha);
    }
    cairo_surface_t* target = cairo_get_target(cr);
    // Mixing by hand needs pixels in memory, so on any other kind of surface these modes draw
    // nothing.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    double cx0, cy0, cx1, cy1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Direct writes bypass Cairo's clip, so its extents are taken in device space and limit the
    // area instead.
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    cairo_restore(cr);
    PixelRect area = part.intersected(PixelRect::rounded({cx0, cy0, cx1 - cx0, cy1 - cy0}));
    cairo_surface_flush(target);
    ImagePixels in(source.surface());
    ImagePixels out(target);
    // The device offset leads from device coordinates to the target's own pixels. With an offset
    // of -10, device x = 12 is column 2, and the valid range of x starts at 10.
    const int dx = static_cast<int>(ox), dy = static_cast<int>(oy);
    area = area.intersected({-dx, -dy, out.width() - dx, out.height() - dy});
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) {
            uint32_t s = in.word(x - part.x0, y - part.y0);
            uint32_t d = out.word(x + dx, y + dy);
            uint32_t result = blendWord(blend, s, d);
            out.setWord(x + dx, y + dy, out.opaque() ? (result | 0xFF000000u) : result);
        }
    }
}

}  // namespace runtime
