#pragma once

#include "runtime/display/BlendMode.h"

#include <cairo.h>
#include "runtime/render/Offscreen.h"

namespace runtime {

// Composites a finished layer, or the part of it within `area`, onto the
// surface under a context, through an optional mask (its alpha clips the
// layer) and at a group opacity.
// Blend modes that Cairo implements map onto its operators; the others are
// computed here with the separable blending formula.
class BlendCompositor {
public:
    static void composite(cairo_t* target, const Offscreen& layer, const PixelRect& area, const Offscreen* mask,
                          BlendMode blend, double alpha);

private:
    static void paintThroughCairo(cairo_t* target, const Offscreen& layer, const PixelRect& area,
                                  const Offscreen* mask, cairo_operator_t op, double alpha);
    static void paintByHand(cairo_t* target, const Offscreen& layer, const PixelRect& area, const Offscreen* mask,
                            BlendMode blend, double alpha);
};

}  // namespace runtime
