/*
 * Checks which device pixels a display tree is known to cover with full opacity. Each table row
 * builds a small tree, which goes on a fresh stage and is measured at a scale of 2.5. The result
 * must equal the expected list of pixel rectangles, and an empty list means that no cover may be
 * claimed. Many rows vary the same 40 by 20 rectangle, so a differing result comes from the one
 * property that the row changes.
 */
#include "runtime/render/OpaqueCover.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/RenderTestSupport.h"

namespace runtime {

// GoogleTest finds this printer through the namespace of its argument, so it has to stay in
// runtime and outside the unnamed namespace below. The brackets show that x1 and y1 are the first
// column and row past the rectangle.
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "[" << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << ")";
}

namespace {

using rendertest::rect;

std::shared_ptr<Shape> gradientRect(double alphaOfSecondStop) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginGradientFill(GradientType::Linear, {0xFF0000, 0x0000FF}, {1, alphaOfSecondStop},
                                        {0, 255}, Graphics::createGradientBox(40, 20));
    shape->graphics().drawRect(10, 10, 40, 20);
    shape->graphics().endFill();
    return shape;
}

std::shared_ptr<Sprite> holding(std::shared_ptr<DisplayObject> child) {
    auto parent = std::make_shared<Sprite>();
    parent->addChild(std::move(child));
    return parent;
}

// Drawn at 2.5 device pixels a point, a rectangle from (10, 10) to (50, 30)
// covers the whole pixels from (25, 25) to (125, 75).
TEST(OpaqueCover, FindsTheWholePixelsOfPlainOpaqueRectanglesOnly) {
    const PixelRect inside{25, 25, 125, 75};
    struct Case {
        // Printed by SCOPED_TRACE when a row fails, since the check itself is shared by all rows.
        const char* what;
        std::function<std::shared_ptr<DisplayObject>()> make;
        std::vector<PixelRect> covers;
    };
    // Edges round inwards, so that partly covered pixels are not claimed. In the second row the
    // left edge 10.1 * 2.5 = 25.25 becomes 26 and the top 25.75 becomes 26, while the right edge
    // 125.25 becomes 125 and the bottom 75.75 becomes 75.
    const Case cases[] = {
        {"a solid rectangle", [] { return rect(10, 10, 40, 20, 0x336699); }, {inside}},
        {"edges between pixels leave the cut pixels out", [] { return rect(10.1, 10.3, 40, 20, 0x336699); },
         {{26, 26, 125, 75}}},
        {"a rectangle drawn with negative sizes", [] { return rect(50, 30, -40, -20, 0x336699); }, {inside}},
        {"a translucent fill", [] { return rect(10, 10, 40, 20, 0x336699, 0.99); }, {}},
        {"an opaque gradient", [] { return gradientRect(1); }, {inside}},
        {"a gradient fading out", [] { return gradientRect(0.5); }, {}},
        {"an opaque bitmap", [] {
             auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 20, false, 0x336699), true);
             bitmap->setX(10);
             bitmap->setY(10);
             return bitmap;
         }, {inside}},
        {"a bitmap with transparency", [] {
             // Every pixel is opaque here, yet no cover is expected: having an alpha channel is
             // enough to rule the bitmap out.
             auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 20, true, 0xFF336699));
             bitmap->setX(10);
             bitmap->setY(10);
             return bitmap;
         }, {}},
        {"two rectangles of one fill (a hole where they overlap)", [] {
             auto shape = std::make_shared<Shape>();
             shape->graphics().beginFill(0x336699);
             shape->graphics().drawRect(10, 10, 40, 20);
             // Lies wholly inside the first rectangle and belongs to the same fill, so it cuts a
             // hole and the outer rectangle is no longer solid.
             shape->graphics().drawRect(20, 15, 5, 5);
             return shape;
         }, {}},
        {"a rectangle and a circle in fills of their own, with a stroke", [] {
             auto shape = std::make_shared<Shape>();
             shape->graphics().lineStyle(2, 0);
             shape->graphics().beginFill(0x336699);
             shape->graphics().drawRect(10, 10, 40, 20);
             // Starts a second fill, so the circle cuts nothing out of the rectangle; painting
             // over opaque pixels leaves them opaque.
             shape->graphics().beginFill(0xFF0000);
             shape->graphics().drawCircle(30, 20, 5);
             shape->graphics().endFill();
             return shape;
         }, {inside}},
        {"a sprite's own rectangle and its child's", [] {
             // The child spans 0 to 4 points, which is 0 to 10 pixels. The sprite's own rectangle
             // comes first in the expected list, as its graphics lie beneath its children.
             auto sprite = holding(rect(0, 0, 4, 4, 0xFF0000));
             sprite->graphics().beginFill(0x336699);
             sprite->graphics().drawRect(10, 10, 40, 20);
             return sprite;
         }, {inside, {0, 0, 10, 10}}},
        {"a turned rectangle", [] {
             auto shape = rect(10, 10, 40, 20, 0x336699);
             // Turned edges cross pixels at a slant, so the shape is no longer a pixel-aligned
             // rectangle.
             shape->setRotation(10);
             return shape;
         }, {}},
        {"inside a translucent parent", [] {
             auto parent = holding(rect(10, 10, 40, 20, 0x336699));
             parent->setAlpha(0.5);
             return parent;
         }, {}},
        {"inside a multiplying parent", [] {
             auto parent = holding(rect(10, 10, 40, 20, 0x336699));
             // Multiplying lets the backdrop show in the result even where the source is opaque.
             parent->setBlendMode(BlendMode::Multiply);
             return parent;
         }, {}},
        {"inside a filtered parent", [] {
             auto parent = holding(rect(10, 10, 40, 20, 0x336699));
             parent->setFilters({BlurFilter{.blurX = 4, .blurY = 4}});
             return parent;
         }, {}},
        {"inside a masked parent", [] {
             auto parent = holding(rect(10, 10, 40, 20, 0x336699));
             // The mask does not touch the rectangle, and its own opaque fill must not count as
             // cover either.
             auto mask = rect(0, 0, 5, 5, 0);
             parent->addChild(mask);
             parent->setMask(mask);
             return parent;
         }, {}},
        {"inside a hidden parent", [] {
             auto parent = holding(rect(10, 10, 40, 20, 0x336699));
             parent->setVisible(false);
             return parent;
         }, {}},
        {"inside a tinted parent, its opacity kept", [] {
             auto parent = holding(rect(10, 10, 40, 20, 0x336699));
             parent->setColorTransform(ColorTransform::tint(0x808080));
             return parent;
         }, {inside}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(100, 50);
        stage.addChild(c.make());
        // Compares the number and order of the rectangles as well as their edges.
        EXPECT_EQ(OpaqueCover::of(stage, Matrix::scaling(2.5, 2.5)), c.covers);
    }
}

}  // namespace
}  // namespace runtime
