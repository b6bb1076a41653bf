/*
 * Checks when a cached drawing is reused and when it is painted again, and that the result matches
 * drawing the same path afresh. The cache is handed a matrix, the drawing's bounds and a paint
 * callback; counting the callback's runs, or the cache's own renders, shows which way a draw went.
 * Results depend on the draws that came before, so the order of calls within a test matters.
 */
#include "runtime/render/RasterCache.h"

#include "runtime/render/BitmapData.h"
#include "runtime/render/Painter.h"

#include <gtest/gtest.h>

#include "runtime/render/RenderTestSupport.h"

#include <cstdlib>

namespace {

using namespace runtime;

const PathList kBadge = {LineStyleCmd{3, 0x202060, 0.7}, BeginFillCmd{0xE04040, 0.6}, CircleCmd{0, 0, 9.3},
                         BeginFillCmd{0x40E040, 1}, RoundRectCmd{-4, -12, 8, 24, 3}};
// In the drawing's own coordinates, before any matrix. It must hold the stroke as well: the circle
// reaches 9.3 + 1.5 = 10.8 and the round rectangle 12 + 1.5 = 13.5.
const Rectangle kBadgeBounds{-12, -14, 24, 28};

struct Counting {
    int paints = 0;
    PathList path = kBadge;
    // The callback keeps a pointer to this object, so the object must outlive every draw that uses
    // it. It paints with the matrix it is given, which need not be the one passed to draw.
    RasterCache::Paint paint() {
        return [this](Painter& painter, const Matrix& m) {
            ++paints;
            painter.drawPath(path, m);
        };
    }
};

using rendertest::largestDifference;

TEST(RasterCache, WholePixelMovesCopyPixelsThatMatchAFreshDraw) {
    struct Case {
        PathList path;
        int tolerance;
    };
    const Case cases[] = {
        {{BeginFillCmd{0xE04040, 0.6}, CircleCmd{0, 0, 9.3}}, 0},
        {kBadge, 2},  // overlapping translucent parts round differently when grouped
    };
    for (const auto& c : cases) {
        Counting counting;
        counting.path = c.path;
        RasterCache cache;
        const Matrix placed = Matrix::rotation(0.4).concat(Matrix::translation(20.3, 20.6));
        // Moved by exactly 17 and 5 pixels with the same rotation. The fractions .3 and .6 are
        // unchanged, so the edges would be antialiased alike and the first image can be copied.
        const Matrix moved = Matrix::rotation(0.4).concat(Matrix::translation(37.3, 25.6));
        BitmapData first(60, 50, true, 0xFFFFFFFF), cached(60, 50, true, 0xFFFFFFFF),
            fresh(60, 50, true, 0xFFFFFFFF);
        {
            Painter painter(first.surface());
            cache.draw(painter, placed, kBadgeBounds, counting.paint());
        }
        {
            Painter painter(cached.surface());
            cache.draw(painter, moved, kBadgeBounds, counting.paint());
        }
        EXPECT_EQ(counting.paints, 1);
        Painter(fresh.surface()).drawPath(c.path, moved);
        EXPECT_LE(largestDifference(cached, fresh), c.tolerance);
    }
}

TEST(RasterCache, OtherChangesRedraw) {
    Counting counting;
    RasterCache cache;
    BitmapData target(60, 60);
    Painter painter(target.surface());
    cache.draw(painter, Matrix::translation(20, 20), kBadgeBounds, counting.paint());
    // Half a pixel changes how the edges fall on the pixel grid, so the kept image no longer fits;
    // the doubled scale after it needs a new one too.
    cache.draw(painter, Matrix::translation(20.5, 20), kBadgeBounds, counting.paint());
    cache.draw(painter, Matrix::scaling(2, 2).concat(Matrix::translation(20.5, 20)), kBadgeBounds,
               counting.paint());
    EXPECT_EQ(counting.paints, 3);
    cache.invalidate();
    EXPECT_FALSE(cache.cached());
    // Same matrix as the draw before, so only the invalidation can account for the fourth paint.
    cache.draw(painter, Matrix::scaling(2, 2).concat(Matrix::translation(20.5, 20)), kBadgeBounds,
               counting.paint());
    EXPECT_EQ(counting.paints, 4);
}

// Limited to the target's frame, a drawing that slides across its edge is
// drawn directly while it slides (no cut image of it could serve the next
// frame); at rest, or wholly inside, it is cached again.
TEST(RasterCache, ADrawingSlidingAcrossTheLimitIsDrawnDirectlyUntilItRests) {
    const PixelRect frame{0, 0, 60, 50};
    const PathList circle = {BeginFillCmd{0xE04040, 0.6}, CircleCmd{0, 0, 9.3}};
    Counting counting;
    counting.path = circle;
    RasterCache cache;
    // Draws at x on a new target and returns the running total of renders. Comparing with a fresh
    // drawing at every step shows that the picture is the same whether it was copied or drawn
    // directly.
    const auto drawAt = [&](double x) {
        BitmapData target(60, 50, true, 0xFFFFFFFF), fresh(60, 50, true, 0xFFFFFFFF);
        const Matrix at = Matrix::translation(x, 20.4);
        {
            Painter painter(target.surface());
            cache.draw(painter, at, [] { return Rectangle{-10, -10, 20, 20}; }, counting.paint(), frame);
        }
        Painter(fresh.surface()).drawPath(circle, at);
        EXPECT_EQ(largestDifference(target, fresh), 0) << "at x " << x;
        return cache.renders();
    };
    struct Step {
        double x;
        uint64_t renders;
    };
    // The circle's box reaches 10 to the left of x, so it crosses the frame's edge up to 6.3,
    // where the repeated position gets the second image. At 30.3 it lies wholly inside but the
    // count still holds; the move to 31.3 makes the third image, and 33.3 shares it. The last two
    // cross the edge again without a new one, being whole-pixel moves from there.
    const Step steps[] = {{3.3, 1}, {4.3, 1}, {5.3, 1}, {6.3, 1}, {6.3, 2}, {6.3, 2},
                          {30.3, 2}, {31.3, 3}, {33.3, 3}, {2.3, 3}, {1.3, 3}};
    for (const auto& step : steps) EXPECT_EQ(drawAt(step.x), step.renders) << "at x " << step.x;
}

TEST(RasterCache, ContentTooLargeToKeepIsDrawnDirectly) {
    Counting counting;
    RasterCache cache;
    BitmapData target(20, 20, true, 0);
    Painter painter(target.surface());
    // The 24 by 28 bounds become 24000 by 28000 pixels. The badge is centred on the origin, so the
    // target's corner lies deep inside it and must still be painted.
    cache.draw(painter, Matrix::scaling(1000, 1000), kBadgeBounds, counting.paint());
    EXPECT_FALSE(cache.cached());
    EXPECT_EQ(counting.paints, 1);
    EXPECT_NE(target.getPixel32(1, 1), 0u);
}

}  // namespace
