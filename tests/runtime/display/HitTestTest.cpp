/*
 * Checks which points of a small display tree count as hits when drawn geometry is tested, by
 * asking the root about one point at a time. A table drives the test: each row supplies a setup
 * function that alters the tree, a point and the expected answer. The tree is built afresh for
 * each row, so a child hidden or masked in one row has no influence on the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace runtime {
namespace {

// Sets only x, so y runs from 0 to size. For example, square(200, 10) covers x 200..210 and y
// 0..10, which contains the point (205, 5) tested below.
std::shared_ptr<Shape> square(double x, double size) {
    auto shape = std::make_shared<Shape>();
    shape->setX(x);
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, size, size);
    return shape;
}

// root > child (a sprite drawing 0..50) > grandchild (a square at 100..120)
struct Tree {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> child = std::make_shared<Sprite>();
    std::shared_ptr<Shape> grandchild = square(100, 20);
    Tree() {
        child->graphics().beginFill(0xFF0000);
        child->graphics().drawRect(0, 0, 50, 50);
        root->addChild(child);
        child->addChild(grandchild);
    }
};

// The drawn-geometry hit test of a container (hitTestPoint with shapeFlag):
// what is hidden or masked out takes no hit, however deep.
TEST(HitTest, ShapeHitsOfAContainerAndItsDescendants) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> setup;
        Point at;
        bool hit;
    };
    // The point (110, 10) lies outside the child's own 0..50 drawing, so only the grandchild can
    // answer for it.
    const std::vector<Case> cases = {
        {"a drawn child", [](Tree&) {}, {25, 25}, true},
        {"empty space", [](Tree&) {}, {75, 25}, false},
        {"a nested grandchild", [](Tree&) {}, {110, 10}, true},
        {"an invisible child", [](Tree& t) { t.child->setVisible(false); }, {25, 25}, false},
        {"under an invisible child", [](Tree& t) { t.child->setVisible(false); }, {110, 10}, false},
        {"an invisible grandchild", [](Tree& t) { t.grandchild->setVisible(false); }, {110, 10}, false},
        {"alpha 0 still hits", [](Tree& t) { t.child->setAlpha(0); }, {25, 25}, true},
        {"masked out", [](Tree& t) {
             // The child has no offset in the root, so both share one coordinate space: the mask
             // leaves 0..10 visible and (25, 25) falls outside it.
             const auto mask = square(0, 10);
             t.root->addChild(mask);
             t.child->setMask(mask);
         }, {25, 25}, false},
        {"inside the mask", [](Tree& t) {
             const auto mask = square(0, 10);
             t.root->addChild(mask);
             t.child->setMask(mask);
         }, {5, 5}, true},
        {"a mask takes no hit itself", [](Tree& t) {
             // Placed clear of the child's drawing, so a hit at (205, 5) could come only from the
             // mask's own fill.
             const auto mask = square(200, 10);
             t.root->addChild(mask);
             t.child->setMask(mask);
         }, {205, 5}, false},
        {"mouseEnabled and mouseChildren leave it alone", [](Tree& t) {
             t.root->setMouseChildren(false);
             t.child->setMouseEnabled(false);
         }, {25, 25}, true},
    };
    for (const auto& c : cases) {
        Tree tree;
        c.setup(tree);
        EXPECT_EQ(tree.root->hitTestPoint(c.at.x, c.at.y, true), c.hit) << c.name;
    }
}

}  // namespace
}  // namespace runtime
