/*
 * Drives a FrameRenderer through long runs of random scene changes and checks its partial redraws
 * against full ones. RandomTree builds the scene and alters it through change(); the tests render
 * into a frame kept from step to step, so a spot missed once can still show up later. One test
 * takes tilted and round content and judges damage and culling separately, comparing drawings made
 * under the same clip. The other takes upright content, where a clip leaves the edges alone, and
 * holds the kept frame against a full redraw.
 */
#include "runtime/render/FrameRenderer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StampLayer.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/DisplayRenderer.h"
#include "runtime/render/Painter.h"
#include "runtime/render/StageRenderer.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include "runtime/render/RenderTestSupport.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace runtime;

using rendertest::largestDifference;
using rendertest::rect;

// Pixels that differ between two frames and lie outside the region.
long differencesOutside(const BitmapData& a, const BitmapData& b, const DamageRegion& region) {
    long count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.getPixel32(x, y) == b.getPixel32(x, y)) continue;
            bool inside = false;
            // The rectangles are half open: one from 0 to 10 holds pixel 9 but not 10. With an
            // empty region every difference counts.
            for (const auto& r : region) inside = inside || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            if (!inside) ++count;
        }
    }
    return count;
}

// The stage drawn at twice its size under the region's clip onto what the
// target holds, every node looked at.
void redrawUnder(const Stage& stage, const DamageRegion& region, BitmapData& target) {
    Painter painter(target.surface());
    painter.clipDevice(region);
    cairo_t* cr = painter.cairo();
    // SOURCE makes the white replace the old pixels inside the clip; OVER returns before the tree
    // is drawn so that translucent parts blend. The result is compared exactly, so the white has
    // to match the renderer's own background.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    DisplayRenderer(painter).drawTree(stage, Matrix::scaling(2, 2));
}

// A tree with every kind of content: nested sprites, shapes, bitmaps that
// share their pixels (one more through a bitmap fill), a text, a stamp
// layer, a timeline clip, and two masks, one of them under a holder of its
// own elsewhere in the tree. Random changes of every kind then go at it.
// Upright, it has only upright rectangles on whole device pixels, which
// draw the same under any clip.
class RandomTree {
public:
    RandomTree(uint32_t seed, bool upright) : random_(seed), upright_(upright) {
        // Added without adopt(), so no random change can pick this backdrop and it stays the
        // stage's first child.
        stage.addChild(rect(0, 0, 120, 80, 0xF0E8D0));
        auto top = container(stage);
        auto inner = container(*top);
        auto deepest = container(*inner);
        auto other = container(stage);
        for (auto* parent : {top.get(), inner.get(), deepest.get(), other.get()}) {
            adopt(*parent, rect(pick(0, 90), pick(0, 60), pick(4, 30), pick(4, 20), colour(), 0.8));
            auto round = std::make_shared<Shape>();
            round->graphics().beginFill(colour());
            if (upright_)
                round->graphics().drawRect(pick(5, 100), pick(5, 70), pick(3, 12), pick(3, 12));
            else
                round->graphics().drawCircle(pick(5, 100), pick(5, 70), pick(3, 12));
            adopt(*parent, round);
        }
        shared->fillRect({4, 4, 8, 8}, 0xFF30C030);
        // Two bitmaps and the fill below draw from the same BitmapData, so one write to it can
        // change three places on the stage.
        adopt(*inner, std::make_shared<Bitmap>(shared));
        adopt(*other, std::make_shared<Bitmap>(shared, true));
        adopt(*deepest, std::make_shared<Bitmap>(own));
        auto filled = std::make_shared<Shape>();
        filled->graphics().beginBitmapFill(shared);
        filled->graphics().drawRect(0, 0, 40, 24);
        filled->setX(70);
        filled->setY(40);
        adopt(*top, filled);
        text->setText("Bix");
        adopt(*other, text);
        layer->setStamps({{stamp, Matrix::translation(10, 10)}, {stamp, Matrix::translation(90, 60), 0.5}});
        adopt(*top, layer);
        auto timeline = std::make_shared<Timeline>(3);
        // Frame 1 shows the red square alone, frame 2 both, and frame 3 the blue one alone, at
        // (20, 6) instead of (4, 2), so jumps between frames add, remove and move children.
        timeline->addSpan({.firstFrame = 1, .lastFrame = 2, .depth = 1, .factory = [] {
                               return rect(0, 0, 12, 12, 0xC02020);
                           }});
        timeline->addSpan({.firstFrame = 2,
                           .lastFrame = 3,
                           .depth = 2,
                           .factory = [] { return rect(0, 0, 10, 16, 0x2020C0); },
                           .frames = {{.matrix = Matrix::translation(4, 2)}, {.matrix = Matrix::translation(20, 6)}}});
        clip = std::make_shared<MovieClip>(timeline);
        clip->stop();
        adopt(*inner, clip);
        insideMask->graphics().beginFill(0);
        if (upright_)
            insideMask->graphics().drawRect(10, 10, 40, 30);
        else
            insideMask->graphics().drawCircle(30, 30, 25);
        adopt(*top, insideMask);
        outsideMask->graphics().beginFill(0);
        outsideMask->graphics().drawRect(0, 0, 60, 40);
        // outsideMask stays out of nodes_, so it is not redrawn or taken from its holder; moving
        // the holder moves it, and changes what shows of a masked container that was itself left
        // alone.
        maskHolder->addChild(outsideMask);
        stage.addChild(maskHolder);
        nodes_.push_back(maskHolder);
        inner->setMask(insideMask);
        other->setMask(outsideMask);
    }

    // One random change among every kind the renderer must see.
    void change() {
        // One entry is picked per call, all equally likely. Upright trees turn by quarter turns
        // only and scale by 0.5, 1 or 1.5, which under an unscaled parent is 1, 2 or 3 device
        // pixels per unit at double size. A change may also hit a node that is out of the tree at
        // the time.
        const std::function<void()> kinds[] = {
            [&] { node().setX(pick(-20, 110)); },
            [&] { node().setY(pick(-20, 70)); },
            [&] { node().setRotation(upright_ ? 90 * pick(0, 3) : pick(-40, 40)); },
            [&] { node().setScaleX(upright_ ? pick(1, 3) / 2.0 : pick(5, 15) / 10.0); },
            [&] { node().setVisible(!node().visible()); },
            [&] { node().setAlpha(pick(0, 10) / 10.0); },
            [&] { node().setColorTransform(ColorTransform::tint(colour())); },
            [&] { node().setBlendMode(pickOf({BlendMode::Normal, BlendMode::Multiply, BlendMode::Screen,
                                              BlendMode::Layer, BlendMode::Add})); },
            [&] {
                FilterList filters;
                // The two picks are independent: of nine equal cases four give no filter, two the
                // glow alone, two the blur alone and one both, glow first.
                if (pick(0, 2) == 1) filters.push_back(GlowFilter{.color = colour(), .blurX = 4, .blurY = 4});
                if (pick(0, 2) == 2) filters.push_back(BlurFilter{.blurX = 3, .blurY = 3});
                node().setFilters(filters);
            },
            [&] { node().setCacheAsBitmap(!node().cacheAsBitmap()); },
            [&] { redraw(); },
            [&] { shared->fillRect({double(pick(0, 20)), double(pick(0, 14)), 4, 3}, 0xFF000000 | colour()); },
            [&] { rewriteBehindItsBack(); },
            [&] { own->setPixel32(pick(0, 9), pick(0, 9), 0xFF000000 | colour()); },
            [&] { text->setText(std::string(size_t(pick(1, 6)), 'a' + char(pick(0, 20)))); },
            [&] { layer->setStamps({{stamp, Matrix::translation(pick(0, 100), pick(0, 70)), pick(2, 10) / 10.0}}); },
            [&] { removeOrAdd(); },
            [&] { reorder(); },
            [&] { remask(); },
            [&] { maskHolder->setX(pick(-30, 80)); },
            [&] { clip->gotoAndStop(pick(1, 3)); },
            [&] { node().invalidateDrawing(); },
        };
        kinds[pick(0, int(std::size(kinds)) - 1)]();
    }

    Stage stage{120, 80};

private:
    std::shared_ptr<Sprite> container(DisplayObjectContainer& parent) {
        // adopt() puts the sprite among the nodes to change; containers_ lists it again as a place
        // where nodes are added, reordered and masked.
        auto sprite = std::make_shared<Sprite>();
        sprite->setX(pick(0, 30));
        sprite->setY(pick(0, 20));
        adopt(parent, sprite);
        containers_.push_back(sprite);
        return sprite;
    }

    void adopt(DisplayObjectContainer& parent, std::shared_ptr<DisplayObject> child) {
        // nodes_ shares ownership, so a node taken out of the tree lives on and can be put back.
        parent.addChild(child);
        nodes_.push_back(std::move(child));
    }

    // Both ends are included, hence the - 1 where a size is the bound, and low must not exceed
    // high. All of the tree's randomness passes through here, so a seed repeats its run on the
    // same build; another standard library may map the generator's numbers differently.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    uint32_t colour() { return uint32_t(pick(0, 0xFFFFFF)); }
    template <class T>
    T pickOf(std::initializer_list<T> values) {
        return values.begin()[pick(0, int(values.size()) - 1)];
    }
    DisplayObject& node() { return *nodes_[size_t(pick(0, int(nodes_.size()) - 1))]; }

    void redraw() {
        // A draw may land on something other than a Shape, so after eight misses the scene is left
        // as it is. insideMask is in nodes_ too, so the new rectangle can become a mask's outline.
        for (int tries = 0; tries < 8; ++tries) {
            if (auto* shape = dynamic_cast<Shape*>(&node())) {
                shape->graphics().clear();
                shape->graphics().beginFill(colour(), pick(3, 10) / 10.0);
                shape->graphics().drawRect(pick(0, 90), pick(0, 60), pick(2, 30), pick(2, 20));
                return;
            }
        }
    }

    void rewriteBehindItsBack() {
        // This writes straight to the surface, past BitmapData's own methods, so markChanged() has
        // to follow to announce it. A rectangle at x = 20 would reach 25; cairo cuts it off at the
        // bitmap's width of 24.
        cairo_t* cr = cairo_create(shared->surface());
        cairo_set_source_rgb(cr, pick(0, 10) / 10.0, 0.5, 0.2);
        cairo_rectangle(cr, pick(0, 20), pick(0, 14), 5, 5);
        cairo_fill(cr);
        cairo_destroy(cr);
        shared->markChanged();
    }

    // Takes a node out of the tree, or puts one taken out back somewhere.
    void removeOrAdd() {
        DisplayObject& picked = node();
        // Having a parent doesn't mean being on the stage: the parent may itself be out of the
        // tree. The node's children leave with it.
        if (auto* parent = picked.parent()) {
            parent->removeChild(&picked);
            return;
        }
        for (int tries = 0; tries < 8; ++tries) {
            auto& target = *containers_[size_t(pick(0, int(containers_.size()) - 1))];
            auto* asContainer = dynamic_cast<DisplayObjectContainer*>(&picked);
            // A container can't go into itself or a descendant, as that would close a loop: top
            // can't enter inner while inner lies in top.
            if (&target == &picked || (asContainer && asContainer->contains(&target))) continue;
            target.addChildAt(picked.shared_from_this(), pick(0, target.numChildren()));
            return;
        }
    }

    void reorder() {
        auto& target = *containers_[size_t(pick(0, int(containers_.size()) - 1))];
        // This also keeps the ranges below valid, since without children they would be pick(0,
        // -1). The two indices may be equal, which leaves the order unchanged.
        if (target.numChildren() < 2) return;
        if (pick(0, 1) == 0)
            target.setChildIndex(target.getChildAt(pick(0, target.numChildren() - 1)).get(), pick(0, target.numChildren() - 1));
        else
            target.swapChildrenAt(pick(0, target.numChildren() - 1), pick(0, target.numChildren() - 1));
    }

    void remask() {
        auto& owner = *containers_[size_t(pick(0, int(containers_.size()) - 1))];
        // top starts as insideMask's parent and is in containers_, so a mask can lie inside the
        // very container it masks.
        switch (pick(0, 2)) {
            case 0: owner.setMask(nullptr); break;
            case 1: owner.setMask(insideMask); break;
            default: owner.setMask(outsideMask); break;
        }
    }

    std::mt19937 random_;
    bool upright_;
    std::vector<std::shared_ptr<DisplayObject>> nodes_;
    std::vector<std::shared_ptr<Sprite>> containers_;
    std::shared_ptr<BitmapData> shared = std::make_shared<BitmapData>(24, 18, true, 0xFF4070A0);
    std::shared_ptr<BitmapData> own = std::make_shared<BitmapData>(10, 10, false, 0xFFA07040);
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<StampLayer> layer = std::make_shared<StampLayer>();
    // Not a child of anything in the tree; it shows only through the layer's stamps.
    std::shared_ptr<const DisplayObject> stamp = rect(0, 0, 6, 6, 0x60A020);
    std::shared_ptr<MovieClip> clip;
    std::shared_ptr<Shape> insideMask = std::make_shared<Shape>();
    std::shared_ptr<Shape> outsideMask = std::make_shared<Shape>();
    std::shared_ptr<Sprite> maskHolder = std::make_shared<Sprite>();
};

// Frame after frame of random changes: every pixel that changed lies in
// the damage answered, and leaving out the nodes that miss it changes no
// pixel.
TEST(FrameRendererMutations, RandomChangesAreAllInTheDamageAndCullingDrawsTheSame) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomTree tree(seed, false);
        std::mt19937 count(seed);
        FrameRenderer renderer;
        renderer.setCachingSubtrees(false);  // its caches round a step apart from drawing afresh
        BitmapData frame(240, 160, true, 0), unculled(240, 160, true, 0);
        BitmapData fresh(240, 160, true, 0), before(240, 160, true, 0);
        renderer.render(tree.stage, frame.surface());
        StageRenderer::render(tree.stage, before.surface());
        for (int step = 0; step < 120; ++step) {
            // n starts at 0, 1 or 2 and runs down to 0, so each frame takes one to three changes.
            for (int n = int(count() % 3); n >= 0; --n) tree.change();
            // Copied before render() draws over frame: both must start from the same old pixels,
            // so that a difference afterwards points to culling.
            unculled.copyPixels(frame, frame.rect(), {0, 0});
            DamageRegion region = renderer.render(tree.stage, frame.surface());
            redrawUnder(tree.stage, region, unculled);
            StageRenderer::render(tree.stage, fresh.surface());
            // Both sides are full drawings, so a change the renderer failed to notice still shows
            // up here.
            ASSERT_EQ(differencesOutside(before, fresh, region), 0) << "frame " << step;
            ASSERT_EQ(largestDifference(frame, unculled), 0) << "frame " << step;
            before.copyPixels(fresh, fresh.rect(), {0, 0});
        }
    }
}

// With upright content the partial frames stay within 1 of full redraws.
TEST(FrameRendererMutations, RandomChangesToUprightContentRedrawWhatAFullRedrawShows) {
    for (uint32_t seed : {4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomTree tree(seed, true);
        std::mt19937 count(seed);
        // Subtree caching keeps its default here, and the limit of 1 below leaves room for
        // rounding.
        FrameRenderer renderer;
        BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
        renderer.render(tree.stage, frame.surface());
        for (int step = 0; step < 120; ++step) {
            for (int n = int(count() % 3); n >= 0; --n) tree.change();
            renderer.render(tree.stage, frame.surface());
            StageRenderer::render(tree.stage, fresh.surface());
            // The test never resets frame, so an error from an earlier step stays until later
            // damage covers it.
            ASSERT_LE(largestDifference(frame, fresh), 1) << "frame " << step;
        }
    }
}

}  // namespace
