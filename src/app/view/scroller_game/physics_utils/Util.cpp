/*
 * Helpers for display trees: converting points, matrices and rotations between the spaces of two
 * objects, finding objects by path or position, and inserting or moving children. Conversions go
 * through global coordinates, so both objects should hang in the same tree for the result to mean
 * anything. The insertion helpers build on them and on child indexes, which shift when a child is
 * removed, so the order of measuring, removing and adding matters throughout.
 */
#include "app/view/scroller_game/physics_utils/Util.h"

#include <algorithm>
#include <cmath>

namespace app {

using runtime::DisplayObject;
using runtime::DisplayObjectContainer;
using runtime::Matrix;
using runtime::Point;

Matrix Util::localizeMatrix(const DisplayObject& to, const DisplayObject& from) {
    // Takes a point from the source's space to global space and then into the target's. If either
    // object is cached as a bitmap, the translation is taken from localizePoint instead.
    Matrix m = from.concatenatedMatrix().concat(to.concatenatedMatrix().inverted());
    if (to.cacheAsBitmap() || from.cacheAsBitmap()) {
        Point p = localizePoint(to, from);
        m.tx = p.x;
        m.ty = p.y;
    }
    return m;
}

Point Util::localizePoint(const DisplayObject& to, const DisplayObject& from, const Point& p) {
    return to.globalToLocal(from.localToGlobal(p));
}

runtime::Rectangle Util::bounds(const DisplayObject& o, bool stroke) {
    return stroke ? o.getBounds(&o) : o.getRect(&o);
}

// Steps through the path one name at a time: "/a/b" starts at the root, "../b" at the parent, and
// "" gives the start itself. Empty parts and "." are skipped, so "a//b" equals "a/b". A missing
// name, a step into something that is not a container or a ".." above the top gives null.
DisplayObject* Util::getDisplayObjectByPath(DisplayObject* start, const std::string& path, DisplayObject* root) {
    if (!start) return nullptr;
    std::string rest = path;
    DisplayObject* at = start;
    if (!rest.empty() && rest.front() == '/') {
        at = root ? root : getRoot(*start);
        rest.erase(0, 1);
    } else if (!rest.empty() && rest.front() == '.' && (rest.size() == 1 || rest[1] == '/')) {
        rest.erase(0, 1);
    }
    size_t from = 0;
    while (at && from <= rest.size()) {
        size_t end = rest.find('/', from);
        if (end == std::string::npos) end = rest.size();
        std::string part = rest.substr(from, end - from);
        from = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent();
        } else {
            auto* container = dynamic_cast<DisplayObjectContainer*>(at);
            at = container ? container->getChildByName(part).get() : nullptr;
        }
    }
    return at;
}

double Util::findBetterAngleTarget(double angle, double target) {
    if (std::abs(angle - target) == 180) return target;
    // Moves the target to the turn nearest the angle, so that a tween takes the short way: from
    // 350 to 10 gives first 10, then 370, a turn of 20 instead of -340. A difference of exactly
    // 180 has no shorter side and was returned above.
    double t = angle + std::fmod(target, 360) - std::fmod(angle, 360);
    if (t - angle > 180) t -= 360;
    if (angle - t > 180) t += 360;
    return t;
}

// In the easing functions t is the elapsed time, b the start, c the change and d the duration: b =
// 10, c = 20, d = 4 gives 15 at t = 1. d must not be zero.
double Util::linearEase(double t, double b, double c, double d) { return b + c * t / d; }
double Util::sinEaseIn(double t, double b, double c, double d) { return -c * std::cos(t / d * (PI2 / 4)) + c + b; }
double Util::sinEaseOut(double t, double b, double c, double d) { return c * std::sin(t / d * (PI2 / 4)) + b; }
double Util::sinEaseInOut(double t, double b, double c, double d) {
    return -c / 2 * (std::cos(PI2 / 2 * t / d) - 1) + b;
}

void Util::remove(DisplayObject& o) {
    if (auto* parent = o.parent()) parent->removeChild(&o);
}

void Util::setPos(DisplayObject& o, const Point& p) {
    o.setX(p.x);
    o.setY(p.y);
}

void Util::relocate(DisplayObject& o, DisplayObjectContainer& container, int depth,
                    const std::function<void()>& beforeInsert) {
    // Measured before the move, while the object's old ancestors still apply; setting it at the
    // end keeps the object's place, angle and scale on screen.
    Matrix m = localizeMatrix(container, o);
    // Holds the object alive should the callback or the move drop its last other reference.
    auto keep = o.shared_from_this();
    if (beforeInsert) beforeInsert();
    if (depth < 0) {
        container.addChild(keep);
    } else {
        // An object already in this container does not count towards the highest index, since
        // re-adding it frees its old slot: with three children including it, a depth of 5 becomes
        // 2.
        container.addChildAt(keep, std::min(depth, container.numChildren() - (o.parent() == &container ? 1 : 0)));
    }
    o.setMatrix(m);
}

void Util::addChildAtPos(DisplayObjectContainer& container, const std::shared_ptr<DisplayObject>& child, const Point& p) {
    container.addChild(child);
    setPos(*child, p);
}

void Util::addChildAtPosOf(DisplayObjectContainer& container, const std::shared_ptr<DisplayObject>& child,
                           const DisplayObject& other, const Point& p) {
    addChildAtPos(container, child, localizePoint(container, other, p));
}

static void insertBeside(const std::shared_ptr<DisplayObject>& child, const DisplayObject& sibling, int above,
                         bool takePosition) {
    DisplayObjectContainer* parent = sibling.parent();
    if (!parent) return;
    // Taken out first so that the sibling's index is read after the shift. From [child, sibling],
    // placing above then uses index 1 of the remaining list and gives [sibling, child].
    if (child->parent() == parent) parent->removeChild(child);
    parent->addChildAt(child, parent->getChildIndex(&sibling) + above);
    if (takePosition) Util::setPos(*child, {sibling.x(), sibling.y()});
}

void Util::addChildUnder(const std::shared_ptr<DisplayObject>& child, const DisplayObject& sibling, bool takePosition) {
    insertBeside(child, sibling, 0, takePosition);
}

void Util::addChildAbove(const std::shared_ptr<DisplayObject>& child, const DisplayObject& sibling, bool takePosition) {
    insertBeside(child, sibling, 1, takePosition);
}

void Util::addChildUnderNested(DisplayObjectContainer& container, const std::shared_ptr<DisplayObject>& child,
                               const DisplayObject& reference, bool takePosition) {
    // The reference may lie at any depth; the child goes beside the direct child of the container
    // that holds it. Nothing is inserted when the container does not hold the reference.
    if (DisplayObject* holder = findChildContaining(container, reference)) addChildUnder(child, *holder, takePosition);
}

void Util::addChildAboveNested(DisplayObjectContainer& container, const std::shared_ptr<DisplayObject>& child,
                               const DisplayObject& reference, bool takePosition) {
    if (DisplayObject* holder = findChildContaining(container, reference)) addChildAbove(child, *holder, takePosition);
}

void Util::removeChildren(DisplayObjectContainer& container) { container.removeChildren(); }

void Util::replace(DisplayObject& old, const std::shared_ptr<DisplayObject>& replacement) {
    DisplayObjectContainer* parent = old.parent();
    if (!parent) return;
    auto keep = old.shared_from_this();
    // Must be read before the removal, while the old object still has an index. The replacement
    // takes over the depth only, not the position.
    int index = parent->getChildIndex(&old);
    parent->removeChild(&old);
    parent->addChildAt(replacement, std::min(index, parent->numChildren()));
}

DisplayObject* Util::findChildContaining(const DisplayObjectContainer& container, const DisplayObject& o) {
    for (const auto& child : container.children()) {
        if (child.get() == &o) return child.get();
        auto* inner = dynamic_cast<const DisplayObjectContainer*>(child.get());
        if (inner && inner->contains(&o)) return child.get();
    }
    return nullptr;
}

DisplayObject* Util::getRoot(DisplayObject& o) {
    DisplayObject* at = &o;
    while (at->parent()) at = at->parent();
    return at;
}

double Util::globalRotation(const DisplayObject& o) {
    double sum = 0;
    // Adds up the rotation properties alone, so scale and skew in ancestors play no part. The sum
    // is not wrapped: 170 inside 170 gives 340.
    for (const DisplayObject* at = &o; at; at = at->parent()) sum += at->rotation();
    return sum;
}

double Util::localizeRotation(const DisplayObject& to, const DisplayObject& from) {
    return globalRotation(from) - globalRotation(to);
}

std::array<double, 2> Util::rotateXY(double x, double y, double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
}

// Zero counts as positive.
double Util::sign(double v) { return v < 0 ? -1 : 1; }

double Util::incrementAngleToTarget(double angle, double target, double step) {
    double goal = findBetterAngleTarget(angle, target);
    // Landing on the goal when it is within one step prevents overshooting. From 350 towards 10
    // with a step of 15, the results are 365 and then 370; the angle is not brought back below
    // 360.
    if (std::abs(goal - angle) <= step) return goal;
    return angle + step * sign(goal - angle);
}

void Util::collectUnderPoint(DisplayObjectContainer& container, const Point& stagePoint,
                             const std::vector<const DisplayObject*>& exclude, bool withAncestors,
                             const std::function<bool(DisplayObject&)>& take) {
    // A copy, so take() may change the container during the walk. It is read backwards to offer
    // the topmost child first.
    const auto children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& child = **it;
        // Skipping a child skips everything inside it as well.
        if (!child.visible() || std::find(exclude.begin(), exclude.end(), &child) != exclude.end()) continue;
        if (!child.hitTestPoint(stagePoint.x, stagePoint.y, true)) continue;
        bool inner = false;
        if (auto* nested = dynamic_cast<DisplayObjectContainer*>(&child)) {
            collectUnderPoint(*nested, stagePoint, exclude, withAncestors, [&](DisplayObject& o) {
                bool took = take(o);
                // Notes whether anything inside the child was accepted. If so, the child itself is
                // offered only when ancestors are wanted; otherwise it is offered after its
                // contents. The result passes through each enclosing level's wrapper, so outer
                // containers learn of it too.
                inner = inner || took;
                return took;
            });
        }
        if (!inner || withAncestors) take(child);
    }
}

}  // namespace app
