#pragma once

#include "runtime/render/BitmapData.h"
#include "runtime/render/Painter.h"
#include "runtime/render/PathCommand.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/TextLayout.h"

#include <memory>
#include <vector>

// A screen like the application's busiest ones, drawn with the raster layer:
// a full-screen background, 40 vector shapes, 10 text layouts, 20 bitmaps and
// one glowing shape. Everything is built once; draw() renders one frame.
// With caching on, shapes, texts and scaled bitmaps are kept rasterised
// between frames, as a renderer may do for content that does not change;
// so is the glowing shape, filter and all.
class StandInScreen {
public:
    StandInScreen(int width, int height, bool cached = false);

    void draw(runtime::Painter& painter);

private:
    struct Placed {
        runtime::PathList path;
        runtime::Matrix matrix;
        runtime::Rectangle bounds;
        runtime::RasterCache cache;
    };
    struct PlacedBitmap {
        std::shared_ptr<runtime::BitmapData> bitmap;
        runtime::Matrix matrix;
        runtime::RasterCache cache;
    };
    struct PlacedText {
        std::unique_ptr<runtime::TextLayout> layout;
        runtime::Matrix matrix;
        runtime::RasterCache cache;
    };

    void drawShape(runtime::Painter& painter, Placed& shape);
    void drawBitmap(runtime::Painter& painter, PlacedBitmap& bitmap);
    void drawText(runtime::Painter& painter, PlacedText& text);
    void drawGlowing(runtime::Painter& painter);

    bool cached_;
    runtime::PathList background_;
    std::vector<Placed> shapes_;
    std::vector<PlacedBitmap> bitmaps_;
    std::vector<PlacedText> texts_;
    Placed glowing_;
};
