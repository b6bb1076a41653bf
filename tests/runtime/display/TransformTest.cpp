/*
 * Checks the geometry of display objects: position, scale and rotation against the matrix, bounds
 * and points carried between coordinate spaces, and the effect of strokes and masks. Results are
 * compared with values worked out by hand, mostly within a tiny tolerance because rotation goes
 * through floating-point trigonometry. The nested tree combines an offset, a scale and a quarter
 * turn, so applying them in the wrong order gives visibly different numbers. The last tests cover
 * filter lists and the text form of an object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace runtime {
namespace {

void expectNear(const Rectangle& actual, const Rectangle& expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-9) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-9) << label;
}

// Filled without a stroke, so its bounds are exactly w by h.
std::shared_ptr<Shape> box(double w, double h) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(0, 0, w, h);
    return shape;
}

TEST(Transform, PartsAndMatrixAgree) {
    struct Case {
        const char* name;
        double scaleX, scaleY, rotation;
        Matrix expected;
    };
    // Matrices are written a, b, c, d, then the translation. A quarter turn has cosine 0 and sine
    // 1, giving 0, 1, -1, 0; a half turn at scale 2 gives -2 on the diagonal.
    const Case cases[] = {
        {"identity", 1, 1, 0, {1, 0, 0, 1, 5, 6}},
        {"scaled", 2, 3, 0, {2, 0, 0, 3, 5, 6}},
        {"quarter turn", 1, 1, 90, {0, 1, -1, 0, 5, 6}},
        {"mirrored", -1, 1, 0, {-1, 0, 0, 1, 5, 6}},
        {"half turn scaled", 2, 2, 180, {-2, 0, 0, -2, 5, 6}},
    };
    for (const auto& c : cases) {
        DisplayObject object;
        object.setX(5), object.setY(6);
        object.setScaleX(c.scaleX), object.setScaleY(c.scaleY), object.setRotation(c.rotation);
        EXPECT_EQ(object.matrix(), c.expected) << c.name;
        // Goes the other way: the matrix is split into parts and rebuilt, and must come back
        // unchanged.
        DisplayObject copy;
        copy.setMatrix(c.expected);
        Matrix back = copy.matrix();
        EXPECT_NEAR(back.a, c.expected.a, 1e-12) << c.name;
        EXPECT_NEAR(back.b, c.expected.b, 1e-12) << c.name;
        EXPECT_NEAR(back.c, c.expected.c, 1e-12) << c.name;
        EXPECT_NEAR(back.d, c.expected.d, 1e-12) << c.name;
    }
}

TEST(Transform, SkewedMatrixRoundTripsAndMirrorReadsAsNegativeScale) {
    DisplayObject object;
    // The two axes (1.2, 0.3) and (-0.7, 0.9) are not perpendicular, their dot product being
    // -0.57, so one rotation and two scales can't describe this matrix. The skew must be kept as
    // well.
    const Matrix skewed{1.2, 0.3, -0.7, 0.9, 10, -4};
    object.setMatrix(skewed);
    Matrix back = object.matrix();
    EXPECT_NEAR(back.a, skewed.a, 1e-12);
    EXPECT_NEAR(back.b, skewed.b, 1e-12);
    EXPECT_NEAR(back.c, skewed.c, 1e-12);
    EXPECT_NEAR(back.d, skewed.d, 1e-12);
    // The same matrix could also be read as a half turn with y flipped. The expected reading is a
    // negative x scale with rotation 0.
    object.setMatrix({-2, 0, 0, 1, 0, 0});
    EXPECT_EQ(object.scaleX(), -2);
    EXPECT_EQ(object.rotation(), 0);
}

TEST(Transform, ScaleZeroAndBackKeepsRotation) {
    DisplayObject object;
    object.setRotation(30);
    // At scale 0 the x axis of the matrix vanishes and the angle can't be recovered from it, so
    // the rotation has to be stored separately.
    object.setScaleX(0);
    object.setScaleX(1);
    EXPECT_DOUBLE_EQ(object.rotation(), 30);
    object.setRotation(370);
    EXPECT_DOUBLE_EQ(object.rotation(), 10);
}

// stage > outer (x 100, scale 2) > inner (rotated 90, at 10,0) > box 10x20
struct Nested {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(720, 440);
    std::shared_ptr<Sprite> outer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
    std::shared_ptr<Shape> leaf = box(10, 20);
    Nested() {
        // A point passes through the inner transform first, then the outer: rotate, add 10 to x,
        // double, add 100 to x.
        outer->setX(100), outer->setScaleX(2), outer->setScaleY(2);
        inner->setX(10), inner->setRotation(90);
        stage->addChild(outer);
        outer->addChild(inner);
        inner->addChild(leaf);
    }
};

TEST(Transform, BoundsInEverySpace) {
    Nested n;
    struct Case {
        const char* name;
        const DisplayObject* object;
        const DisplayObject* space;
        Rectangle expected;
    };
    // The quarter turn maps (x, y) to (-y, x), so the 10 by 20 box becomes x -20..0 and y 0..10,
    // and the shift by 10 gives -10..10 in outer. Doubling and adding 100 gives 80..120 by 0..20
    // on the stage. A null space means global coordinates.
    const Case cases[] = {
        {"leaf in itself", n.leaf.get(), n.leaf.get(), {0, 0, 10, 20}},
        {"leaf in inner", n.leaf.get(), n.inner.get(), {0, 0, 10, 20}},
        {"leaf in outer", n.leaf.get(), n.outer.get(), {-10, 0, 20, 10}},
        {"leaf on stage", n.leaf.get(), n.stage.get(), {80, 0, 40, 20}},
        {"leaf global", n.leaf.get(), nullptr, {80, 0, 40, 20}},
        {"outer in leaf", n.outer.get(), n.leaf.get(), {0, 0, 10, 20}},
        {"inner in outer", n.inner.get(), n.outer.get(), {-10, 0, 20, 10}},
    };
    for (const auto& c : cases) expectNear(c.object->getBounds(c.space), c.expected, c.name);
    // Width is measured in the parent's space: inner's includes its own turn, and outer's includes
    // its scale of 2.
    EXPECT_NEAR(n.inner->width(), 20, 1e-9);
    EXPECT_NEAR(n.outer->width(), 40, 1e-9);
}

TEST(Transform, LocalAndGlobalPoints) {
    Nested n;
    // (10, 0) turns into (0, 10), shifts to (10, 10) and ends at (120, 20) after the doubling and
    // the offset of 100.
    Point global = n.leaf->localToGlobal({10, 0});
    EXPECT_NEAR(global.x, 120, 1e-9);
    EXPECT_NEAR(global.y, 20, 1e-9);
    Point back = n.leaf->globalToLocal(global);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Transform, StrokesCountInBoundsNotInRect) {
    Shape shape;
    shape.graphics().lineStyle(4, 0);
    shape.graphics().beginFill(0);
    shape.graphics().drawRect(0, 0, 10, 10);
    EXPECT_EQ(shape.getBounds(&shape), (Rectangle{-2, -2, 14, 14}));
    EXPECT_EQ(shape.getRect(&shape), (Rectangle{0, 0, 10, 10}));
}

TEST(Transform, SettingWidthScalesToFit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(box(10, 5));
    sprite->setWidth(30);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 3);
    EXPECT_DOUBLE_EQ(sprite->width(), 30);
    sprite->setScaleX(-1);
    // The content is 10 wide, so the scale must have size 2. The existing negative sign is kept,
    // so the sprite stays mirrored.
    sprite->setWidth(20);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), -2);
}

TEST(Transform, MaskClipsBoundsAndHits) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto content = box(50, 50);
    auto mask = box(20, 20);
    mask->setX(10);
    stage->addChild(content);
    stage->addChild(mask);
    content->setMask(mask);
    // The mask covers x 10..30 and y 0..20, entirely within the 50 by 50 content, so the overlap
    // is the mask's own area.
    EXPECT_EQ(content->getBounds(stage.get()), (Rectangle{10, 0, 20, 20}));
    EXPECT_TRUE(content->hitTestPoint(15, 5, true));
    EXPECT_FALSE(content->hitTestPoint(40, 5, true));
    EXPECT_EQ(mask->maskOwner(), content.get());
    EXPECT_EQ(stage->getBounds(stage.get()), (Rectangle{10, 0, 20, 20}));  // the mask itself adds nothing
}

TEST(Transform, FiltersAreValues) {
    Sprite sprite;
    sprite.setFilters({GlowFilter{.color = 0x00FFFF, .blurX = 9, .blurY = 9, .strength = 3}});
    FilterList copy = sprite.filters();
    // Editing and extending the copy must not reach the sprite, which keeps one filter with its
    // first colour until setFilters hands the new list over.
    std::get<GlowFilter>(copy[0]).color = 0xFF0000;
    copy.push_back(DropShadowFilter{});
    EXPECT_EQ(sprite.filters().size(), 1u);
    EXPECT_EQ(std::get<GlowFilter>(sprite.filters()[0]).color, 0x00FFFFu);
    sprite.setFilters(copy);
    EXPECT_EQ(sprite.filters(), copy);
}

TEST(Transform, TextFormAndClassName) {
    Sprite sprite;
    EXPECT_EQ(sprite.toString(), "[object Sprite]");
    sprite.setClassName("SeedSpawner");
    EXPECT_EQ(sprite.toString(), "[object SeedSpawner]");
}

}  // namespace
}  // namespace runtime
