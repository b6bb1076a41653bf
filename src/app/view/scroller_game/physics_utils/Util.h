#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/Event.h"
#include "runtime/geom/Geometry.h"

namespace app {

// Display-tree and geometry helpers of the physics kit. Angles are degrees
// unless the name says radians.
class Util {
public:
    static constexpr double D2R = 3.14159265358979323846 / 180;
    static constexpr double R2D = 180 / 3.14159265358979323846;
    static constexpr double PI2 = 2 * 3.14159265358979323846;

    // `o` itself when `self` and it is a T; otherwise its nearest T ancestor.
    template <class T>
    static T* findAncestorOfClass(runtime::DisplayObject* o, bool self = false) {
        if (!o) return nullptr;
        if (self) {
            if (auto* t = dynamic_cast<T*>(o)) return t;
        }
        for (runtime::DisplayObject* p = o->parent(); p; p = p->parent()) {
            if (auto* t = dynamic_cast<T*>(p)) return t;
        }
        return nullptr;
    }

    // from's transform expressed in to's coordinates.
    static runtime::Matrix localizeMatrix(const runtime::DisplayObject& to, const runtime::DisplayObject& from);
    // p from from's coordinates to to's, through the stage's.
    static runtime::Point localizePoint(const runtime::DisplayObject& to, const runtime::DisplayObject& from,
                                        const runtime::Point& p = {});
    // o's rectangle in its own coordinates; strokes only with `stroke`.
    static runtime::Rectangle bounds(const runtime::DisplayObject& o, bool stroke = false);
    template <class Map>
    static bool dictionaryIsEmpty(const Map& map) {
        return map.empty();
    }
    // A leading "/" starts at `root` (or the topmost ancestor of `start`); a
    // leading "." is dropped; then each "/" part: "" and "." stay, ".." goes
    // to the parent, any other name to the child of that instance name.
    // Null when a step finds nothing.
    static runtime::DisplayObject* getDisplayObjectByPath(runtime::DisplayObject* start, const std::string& path,
                                                          runtime::DisplayObject* root = nullptr);
    // The angle equal to `target` modulo 360 that lies within 180 of `angle`
    // (target itself when they differ by exactly 180).
    static double findBetterAngleTarget(double angle, double target);
    // Eases of time t from b by c over d.
    static double linearEase(double t, double b, double c, double d);
    static double sinEaseIn(double t, double b, double c, double d);
    static double sinEaseOut(double t, double b, double c, double d);
    static double sinEaseInOut(double t, double b, double c, double d);

    // Small helpers the games may use.
    static void remove(runtime::DisplayObject& o);
    static void setPos(runtime::DisplayObject& o, const runtime::Point& p);
    // Moves o into `container` at `depth` (-1: on top) keeping where it
    // shows on the stage; `beforeInsert` runs just before it goes in.
    static void relocate(runtime::DisplayObject& o, runtime::DisplayObjectContainer& container, int depth = -1,
                         const std::function<void()>& beforeInsert = {});
    static void addChildAtPos(runtime::DisplayObjectContainer& container, const std::shared_ptr<runtime::DisplayObject>& child,
                              const runtime::Point& p);
    // At p of `other`'s coordinates.
    static void addChildAtPosOf(runtime::DisplayObjectContainer& container, const std::shared_ptr<runtime::DisplayObject>& child,
                                const runtime::DisplayObject& other, const runtime::Point& p = {});
    // Into the sibling's parent at its index (under) or one above it, on
    // its position with `takePosition`.
    static void addChildUnder(const std::shared_ptr<runtime::DisplayObject>& child, const runtime::DisplayObject& sibling,
                              bool takePosition = false);
    static void addChildAbove(const std::shared_ptr<runtime::DisplayObject>& child, const runtime::DisplayObject& sibling,
                              bool takePosition = false);
    // As above, relative to the child of `container` that holds `reference`.
    static void addChildUnderNested(runtime::DisplayObjectContainer& container, const std::shared_ptr<runtime::DisplayObject>& child,
                                    const runtime::DisplayObject& reference, bool takePosition = false);
    static void addChildAboveNested(runtime::DisplayObjectContainer& container, const std::shared_ptr<runtime::DisplayObject>& child,
                                    const runtime::DisplayObject& reference, bool takePosition = false);
    static void removeChildren(runtime::DisplayObjectContainer& container);
    // `replacement` takes old's parent and index; old leaves.
    static void replace(runtime::DisplayObject& old, const std::shared_ptr<runtime::DisplayObject>& replacement);
    // The direct child of `container` that is `o` or holds it.
    static runtime::DisplayObject* findChildContaining(const runtime::DisplayObjectContainer& container,
                                                       const runtime::DisplayObject& o);
    static runtime::DisplayObject* getRoot(runtime::DisplayObject& o);
    // The sum of the rotations of o and its ancestors.
    static double globalRotation(const runtime::DisplayObject& o);
    // from's on-screen rotation seen in to's coordinates.
    static double localizeRotation(const runtime::DisplayObject& to, const runtime::DisplayObject& from);
    static std::array<double, 2> rotateXY(double x, double y, double radians);
    static double sign(double v);
    // One step of at most `step` toward the better target, never past it.
    static double incrementAngleToTarget(double angle, double target, double step);
    // The T objects under a stage point inside `container`, topmost first,
    // none of `exclude`, at most `max` (0: all); unless `withAncestors` an
    // ancestor of one found is left out.
    template <class T>
    static std::vector<T*> getObjectsUnderPointByClass(runtime::DisplayObjectContainer& container,
                                                       const runtime::Point& stagePoint,
                                                       const std::vector<const runtime::DisplayObject*>& exclude = {},
                                                       size_t max = 0, bool withAncestors = false) {
        std::vector<T*> found;
        collectUnderPoint(container, stagePoint, exclude, withAncestors, [&](runtime::DisplayObject& o) {
            if (max && found.size() >= max) return false;
            if (auto* t = dynamic_cast<T*>(&o)) {
                found.push_back(t);
                return true;
            }
            return false;
        });
        return found;
    }
    // Stops the event at once.
    static void killEvent(runtime::Event& event) { event.stopImmediatePropagation(); }

private:
    // Topmost first; `take` answers whether it took the object.
    static void collectUnderPoint(runtime::DisplayObjectContainer& container, const runtime::Point& stagePoint,
                                  const std::vector<const runtime::DisplayObject*>& exclude, bool withAncestors,
                                  const std::function<bool(runtime::DisplayObject&)>& take);
};

}  // namespace app
