/*
 * Checks the stamps that tell a caller which parts of a display tree changed since it last looked.
 * A test calls ContentRevision::observe() and keeps the number, makes a change, then asks nodes
 * through changedSince() whether they were marked after that look. The first tests run tables of
 * changes, each against a new Tree, and the later ones cover repeated looks, marks that travel
 * through masks and shared pixels, and the list a container gives of its changed children.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/StampLayer.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"
#include "runtime/render/BitmapData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace runtime;

// root > middle > {shape, bitmap, text, stamps, clip}, and beside middle an
// untouched sibling; a bitmap elsewhere shares the pixels.
struct Tree {
    // The members already exist when this body runs, so it wires them together and gives them
    // content. These calls are changes as well, which is why a test has to observe after building
    // the tree and not before.
    Tree() {
        root->addChild(middle);
        root->addChild(sibling);
        // The children take the indexes 0 to 4 in this order and filled follows at 5. The cases
        // that reorder children rely on shape being at index 0.
        for (const std::shared_ptr<DisplayObject>& child :
             std::initializer_list<std::shared_ptr<DisplayObject>>{shape, bitmap, text, stamps, clip})
            middle->addChild(child);
        // Gives the shape something to lose, so that clearing its drawing is a real change.
        shape->graphics().beginFill(0x336699);
        shape->graphics().drawRect(0, 0, 10, 10);
        // A second user of the same pixels, through a fill instead of a Bitmap, so that a pixel
        // change has to reach both kinds.
        filled->graphics().beginBitmapFill(pixels);
        filled->graphics().drawRect(0, 0, 10, 10);
        middle->addChild(filled);
        auto timeline = std::make_shared<Timeline>(2);
        // Frame 1 has no span and frame 2 creates a shape, so going from one to the other changes
        // what the clip shows.
        timeline->addSpan({.firstFrame = 2, .lastFrame = 2, .factory = [] { return std::make_shared<Shape>(); }});
        clip->setTimeline(timeline);
        clip->stop();
    }

    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> middle = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> sibling = std::make_shared<Sprite>();
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    // Has to stay above bitmap: members are initialised in the order they are declared, and bitmap
    // is built from pixels.
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(4, 4);
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<Shape> filled = std::make_shared<Shape>();
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<StampLayer> stamps = std::make_shared<StampLayer>();
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
};

TEST(ChangeStamps, EveryChangeThatShowsMarksTheNodeAndItsAncestors) {
    // change makes the edit, and changed finds the node that should carry the mark. Both take the
    // tree as an argument because every case gets a new one.
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        std::function<DisplayObject&(Tree&)> changed;
    };
    // The written return type matters: without it the lambda would return the node by value
    // instead of referring to the one in the tree.
    auto shape = [](Tree& t) -> DisplayObject& { return *t.shape; };
    auto middle = [](Tree& t) -> DisplayObject& { return *t.middle; };
    const Case cases[] = {
        {"x", [](Tree& t) { t.shape->setX(3); }, shape},
        {"y", [](Tree& t) { t.shape->setY(3); }, shape},
        {"scaleX", [](Tree& t) { t.shape->setScaleX(2); }, shape},
        {"scaleY", [](Tree& t) { t.shape->setScaleY(2); }, shape},
        {"rotation", [](Tree& t) { t.shape->setRotation(30); }, shape},
        {"matrix", [](Tree& t) { t.shape->setMatrix(Matrix::translation(1, 0)); }, shape},
        {"alpha", [](Tree& t) { t.shape->setAlpha(0.5); }, shape},
        {"visible", [](Tree& t) { t.shape->setVisible(false); }, shape},
        {"colour transform", [](Tree& t) { t.shape->setColorTransform(ColorTransform::tint(0xFF0000)); }, shape},
        {"filters", [](Tree& t) { t.shape->setFilters({BlurFilter{}}); }, shape},
        {"blend mode", [](Tree& t) { t.shape->setBlendMode(BlendMode::Multiply); }, shape},
        {"cacheAsBitmap", [](Tree& t) { t.shape->setCacheAsBitmap(true); }, shape},
        {"drawing", [](Tree& t) { t.shape->graphics().lineTo(4, 4); }, shape},
        {"drawing cleared", [](Tree& t) { t.shape->graphics().clear(); }, shape},
        {"drawing invalidated", [](Tree& t) { t.shape->invalidateDrawing(); }, shape},
        {"mask set", [](Tree& t) { t.shape->setMask(std::make_shared<Shape>()); }, shape},
        {"text", [](Tree& t) { t.text->setText("Nuna"); }, [](Tree& t) -> DisplayObject& { return *t.text; }},
        {"text box", [](Tree& t) { t.text->setWidth(40); }, [](Tree& t) -> DisplayObject& { return *t.text; }},
        {"pixels", [](Tree& t) { t.pixels->setPixel32(1, 1, 0xFF00FF00); },
         [](Tree& t) -> DisplayObject& { return *t.bitmap; }},
        {"pixels of a bitmap fill", [](Tree& t) { t.pixels->markChanged(); },
         [](Tree& t) -> DisplayObject& { return *t.filled; }},
        {"pixels disposed", [](Tree& t) { t.pixels->dispose(); }, [](Tree& t) -> DisplayObject& { return *t.bitmap; }},
        {"bitmap data", [](Tree& t) { t.bitmap->setBitmapData(nullptr); },
         [](Tree& t) -> DisplayObject& { return *t.bitmap; }},
        {"smoothing", [](Tree& t) { t.bitmap->setSmoothing(true); }, [](Tree& t) -> DisplayObject& { return *t.bitmap; }},
        {"stamps", [](Tree& t) { t.stamps->setStamps({{t.sibling, {}}}); },
         [](Tree& t) -> DisplayObject& { return *t.stamps; }},
        {"stamp clip", [](Tree& t) { t.stamps->setClip(Rectangle{0, 0, 5, 5}); },
         [](Tree& t) -> DisplayObject& { return *t.stamps; }},
        {"child added", [](Tree& t) { t.middle->addChild(std::make_shared<Shape>()); }, middle},
        {"child removed", [](Tree& t) { t.middle->removeChild(t.shape); }, middle},
        {"children reordered", [](Tree& t) { t.middle->setChildIndex(t.shape.get(), 2); }, middle},
        {"children swapped", [](Tree& t) { t.middle->swapChildrenAt(0, 1); }, middle},
        {"timeline frame", [](Tree& t) { t.clip->gotoAndStop(2); }, [](Tree& t) -> DisplayObject& { return *t.clip; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree per case keeps the marks and edits of one case away from the next.
        Tree tree;
        // Taken once the tree is built, so the marks left by building it count as already seen.
        uint64_t seen = ContentRevision::observe();
        c.change(tree);
        DisplayObject& changed = c.changed(tree);
        EXPECT_GT(changed.changeStamp(), seen);
        EXPECT_TRUE(changed.changedSince(seen));
        EXPECT_TRUE(tree.middle->changedSince(seen));
        EXPECT_TRUE(tree.root->changedSince(seen));
        // Marks climb to the ancestors and do not reach other branches. In the "stamps" case the
        // sibling is itself the object being stamped, yet being shown in a second place is no
        // change to it.
        EXPECT_FALSE(tree.sibling->changedSince(seen));
    }
}

TEST(ChangeStamps, SettingWhatIsAlreadyThereMarksNothing) {
    // Each entry sets what a new tree already has, such as x 0, alpha 1, the same pixels or index
    // 0 for the first child. A setter therefore has to compare with the present value before it
    // marks, or callers would redo work for nothing.
    const std::function<void(Tree&)> changes[] = {
        [](Tree& t) { t.shape->setX(0); },
        [](Tree& t) { t.shape->setAlpha(1); },
        [](Tree& t) { t.shape->setRotation(0); },
        [](Tree& t) { t.shape->setMatrix({}); },
        [](Tree& t) { t.shape->setFilters({}); },
        [](Tree& t) { t.shape->setVisible(true); },
        [](Tree& t) { t.bitmap->setBitmapData(t.pixels); },
        [](Tree& t) { t.middle->setChildIndex(t.shape.get(), 0); },
        [](Tree& t) { t.stamps->setStamps({}); },
    };
    for (const auto& change : changes) {
        Tree tree;
        uint64_t seen = ContentRevision::observe();
        change(tree);
        // Asking the root is enough, since a mark on a node below would have climbed to it.
        EXPECT_FALSE(tree.root->changedSince(seen));
    }
}

// Marks stop at a node already marked since the last look; each look still
// sees the changes made after it.
TEST(ChangeStamps, EachLookSeesTheChangesAfterIt) {
    Tree tree;
    uint64_t first = ContentRevision::observe();
    tree.shape->setX(1);
    tree.text->setText("a");
    // Both edits above lie between the two looks, so the root counts as changed since the first
    // and as unchanged since the second.
    uint64_t second = ContentRevision::observe();
    EXPECT_TRUE(tree.root->changedSince(first));
    EXPECT_FALSE(tree.root->changedSince(second));
    // middle and root still carry marks from the round before. Those were made before the second
    // look, so they must not stop this climb; if they did, the root would miss the change.
    tree.bitmap->setY(2);
    EXPECT_TRUE(tree.root->changedSince(second));
    EXPECT_TRUE(tree.middle->changedSince(second));
    // text was last changed before the second look, and the mark from bitmap passes to its parents
    // without touching its siblings.
    EXPECT_FALSE(tree.text->changedSince(second));
}

// A mask elsewhere, and a shared bitmap shown in another tree, mark the
// trees that show them.
TEST(ChangeStamps, MasksAndSharedPixelsMarkWhoShowsThem) {
    Tree tree;
    auto elsewhere = std::make_shared<Sprite>();
    auto mask = std::make_shared<Shape>();
    elsewhere->addChild(mask);
    // The mask has its own parent in another tree, so climbing from the mask through its parents
    // would not reach this shape. The link from a mask to the object it masks has to carry the
    // mark across.
    tree.shape->setMask(mask);
    auto other = std::make_shared<Sprite>();
    other->addChild(std::make_shared<Bitmap>(tree.pixels));

    // Taken after the wiring, because adding children and setting a mask leave marks of their own.
    uint64_t seen = ContentRevision::observe();
    mask->graphics().drawCircle(0, 0, 4);
    EXPECT_TRUE(tree.shape->changedSince(seen));
    EXPECT_TRUE(tree.root->changedSince(seen));

    // A new look before each step, so that marks from the step before cannot make the next checks
    // pass.
    seen = ContentRevision::observe();
    tree.pixels->fillRect({0, 0, 2, 2}, 0xFF000000);
    EXPECT_TRUE(tree.bitmap->changedSince(seen));
    EXPECT_TRUE(other->changedSince(seen));

    seen = ContentRevision::observe();
    // The edit is made on the shape, yet the former mask and its parent must be marked too.
    tree.shape->setMask(nullptr);
    EXPECT_TRUE(mask->changedSince(seen));  // shows again
    EXPECT_TRUE(elsewhere->changedSince(seen));
}

}  // namespace

namespace {

using namespace runtime;

// Reduces the container's list to bare child pointers, in the order given, so it can be compared
// with a vector. The list is dereferenced without a check, so call this only where few enough
// children changed for the container to return one.
std::vector<const DisplayObject*> changedChildren(const DisplayObjectContainer& parent, uint64_t since) {
    std::vector<const DisplayObject*> out;
    auto changes = parent.childrenChangedSince(since);
    for (const auto& change : *changes) out.push_back(change.child);
    return out;
}

TEST(ChangeStamps, ContainersListTheChildrenMarkedSinceALook) {
    auto parent = std::make_shared<Sprite>();
    // Enough children that two changes make a short list while a change to all of them does not.
    for (int i = 0; i < 100; ++i) parent->addChild(std::make_shared<Shape>());
    auto child = [&](int i) { return parent->getChildAt(i).get(); };
    uint64_t seen = ContentRevision::observe();
    child(2)->setX(1);
    child(0)->setX(1);
    child(2)->setY(1);
    // Child 2 is listed once although it changed twice, and it precedes child 0 because it was
    // marked first: the list follows the order of marking, not the index.
    EXPECT_EQ(changedChildren(*parent, seen), (std::vector<const DisplayObject*>{child(2), child(0)}));
    seen = ContentRevision::observe();
    EXPECT_TRUE(changedChildren(*parent, seen).empty());
    for (int i = 0; i < 100; ++i) child(i)->setX(5);
    // No value differs from the empty list above. Empty means that nothing changed, while no value
    // means that many children did and the caller has to look through them itself.
    EXPECT_FALSE(parent->childrenChangedSince(seen).has_value());  // too many to list
}

}  // namespace
