#pragma once

#include "runtime/display/Stage.h"

#include <cairo.h>

// A screen like the application's busiest ones, as a display tree: a
// full-screen background, 40 vector shapes, 10 text fields, 20 bitmaps and
// one glowing shape on a stage. Everything is built once; draw() renders one
// frame with the tree renderer. With caching on, the shapes, text fields,
// scaled bitmaps and the glowing shape have cacheAsBitmap set.
class StandInScreen {
public:
    StandInScreen(int width, int height, bool cached = false);

    void draw(cairo_surface_t* frame) const;

private:
    runtime::Stage stage_;
};
