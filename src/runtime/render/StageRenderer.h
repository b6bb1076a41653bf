#pragma once

#include "runtime/render/CairoTypes.h"

#include <string>

namespace runtime {

class DisplayObject;
class Stage;

// Whole-frame drawing for the shells, and PNG snapshots for tests and tools.
class StageRenderer {
public:
    // Clears an ARGB32 (or RGB24) image surface to opaque white and draws the
    // stage on it, stage point (x, y) on pixel (x * sx, y * sy), where the
    // scales fit the stage's size to the surface's.
    static void render(const Stage& stage, cairo_surface_t* target);
    // The stage at its own pixel size.
    static bool writePng(const Stage& stage, const std::string& path);
    // The object on a transparent image just holding its drawing, filters
    // included, at `scale` pixels per unit of its own space (see
    // DisplayRenderer::drawRoot). False when the file cannot be written;
    // an object with nothing to draw gives a 1x1 transparent image.
    static bool writePng(const DisplayObject& object, const std::string& path, double scale = 1);
};

// StageRenderer::render, in the shape the shells take a renderer.
void renderStage(const Stage& stage, cairo_surface_t* target);

}  // namespace runtime
