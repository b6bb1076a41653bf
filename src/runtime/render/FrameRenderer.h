#pragma once

#include <cairo.h>

#include <vector>

#include "runtime/render/ImagePixels.h"

namespace runtime {

class Stage;

// The device pixels of a frame that differ from the frame drawn before it:
// a few disjoint-enough rectangles, empty when nothing changed.
using DamageRegion = std::vector<PixelRect>;

// Draws a stage frame after frame onto the same target, as the shells do.
class FrameRenderer {
public:
    // Draws the stage on an ARGB32 (or RGB24) image surface over opaque
    // white, stage point (x, y) on pixel (x * sx, y * sy), where the scales
    // fit the stage's size to the surface's. Answers what changed.
    DamageRegion render(const Stage& stage, cairo_surface_t* target);
};

}  // namespace runtime
