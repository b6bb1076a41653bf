#pragma once

#include "runtime/render/BitmapData.h"
#include "runtime/render/Painter.h"
#include "runtime/render/PathCommand.h"
#include "runtime/render/TextLayout.h"

#include <memory>
#include <vector>

// A screen like the application's busiest ones, drawn with the raster layer:
// a full-screen background, 40 vector shapes, 10 text layouts, 20 bitmaps and
// one glowing shape. Everything is built once; draw() renders one frame.
class StandInScreen {
public:
    StandInScreen(int width, int height);

    void draw(runtime::Painter& painter) const;

private:
    struct Placed {
        runtime::PathList path;
        runtime::Matrix matrix;
    };
    struct PlacedBitmap {
        std::shared_ptr<runtime::BitmapData> bitmap;
        runtime::Matrix matrix;
    };
    struct PlacedText {
        std::unique_ptr<runtime::TextLayout> layout;
        runtime::Matrix matrix;
    };

    int width_;
    int height_;
    runtime::PathList background_;
    std::vector<Placed> shapes_;
    std::vector<PlacedBitmap> bitmaps_;
    std::vector<PlacedText> texts_;
    Placed glowing_;
};
