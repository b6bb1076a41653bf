/*
 * Keeps one process-wide record of the screen's dimensions and places display objects against the
 * visible edges with it. init() fills the record, derives the side band and the nearest aspect,
 * and traces the result; the getters and alignToScreenEdge() read it afterwards. Before init() or
 * after reset() the sizes are 0 and the scale is 1, so alignment works as if the stage were empty
 * and had no bands.
 */
#include "app/utils/ScreenPositioningHelper.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "utils/log/Debug.h"

namespace app {

namespace {

struct Geometry {
    double appWidth = 0;
    double appHeight = 0;
    double stageFullScreenWidth = 0;
    double stageFullScreenHeight = 0;
    double scaleFactor = 1;
    double pillarBoxWidth = 0;
    double closestAspect = 0;
};

Geometry& geometry() {
    static Geometry g;
    return g;
}

void report(const Geometry& g) {
    using utils::Debug;
    Debug::trace("ScreenPositioningHelper reports the following dimensions:");
    Debug::trace("appWidth:", g.appWidth, "appHeight:", g.appHeight);
    Debug::trace("stageFullScreenWidth:", g.stageFullScreenWidth, "stageFullScreenHeight:", g.stageFullScreenHeight);
    Debug::trace("scaleFactor:", g.scaleFactor);
    Debug::trace("pillarBoxWidth:", g.pillarBoxWidth);
    Debug::trace("closestAspect:", g.closestAspect);
}

}  // namespace

void ScreenPositioningHelper::reset() { geometry() = Geometry{}; }

void ScreenPositioningHelper::init(double appW, double appH, double stageW, double stageH, double scale) {
    Geometry& g = geometry();
    g.appWidth = appW;
    g.appHeight = appH;
    g.stageFullScreenWidth = stageW;
    g.stageFullScreenHeight = stageH;
    g.scaleFactor = scale;
    // The band is in screen pixels: a 720 wide stage at scale 2.5 covers 1800 of 1920, leaving 60
    // on each side. It turns negative when the scaled stage is wider than the screen.
    g.pillarBoxWidth = (stageW - appW * scale) / 2;
    g.closestAspect = calcClosestAspect(stageW / stageH);
    report(g);
}

double ScreenPositioningHelper::appWidth() { return geometry().appWidth; }
double ScreenPositioningHelper::appHeight() { return geometry().appHeight; }
double ScreenPositioningHelper::stageFullScreenWidth() { return geometry().stageFullScreenWidth; }
double ScreenPositioningHelper::stageFullScreenHeight() { return geometry().stageFullScreenHeight; }
double ScreenPositioningHelper::scaleFactor() { return geometry().scaleFactor; }
double ScreenPositioningHelper::pillarBoxWidth() { return geometry().pillarBoxWidth; }
double ScreenPositioningHelper::closestAspect() { return geometry().closestAspect; }

double ScreenPositioningHelper::calcClosestAspect(double ratio) {
    // This starting value is also the answer when no candidate wins: a NaN distance fails every
    // comparison, and an infinite one is not below the largest double.
    double best = ASPECT_4x3;
    double bestDistance = std::numeric_limits<double>::max();
    for (double candidate : {ASPECT_16x9, ASPECT_16x10, ASPECT_4x3}) {
        const double distance = std::abs(candidate - ratio);
        // The strict comparison keeps the earlier candidate on a tie. A ratio of 1.5 is about
        // 0.28, 0.1 and 0.17 away from the three, so 16:10 wins.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

void ScreenPositioningHelper::alignToScreenEdge(runtime::DisplayObject& object, std::string_view edge,
                                                double xOffset, double yOffset) {
    const runtime::DisplayObjectContainer* parent = object.parent();
    if (parent == nullptr) throw std::invalid_argument("object has no containing entity");
    const Geometry& g = geometry();
    const runtime::Point p = parent->globalToLocal(runtime::Point{0, 0});
    // A zero scale would make the bands infinitely wide.
    const double band = g.scaleFactor > 0 ? g.pillarBoxWidth / g.scaleFactor : 0;
    // Rounding goes outwards, so a fractional band never leaves an edge short of the screen's:
    // with p.x at 0, a width of 720 and a band of 30.5, left is -31 and right is 751.
    const double left = std::floor(p.x - band);
    const double right = std::ceil(p.x + g.appWidth + band);
    const double top = std::floor(p.y);
    const double bottom = std::ceil(p.y + g.appHeight);

    if (edge == BOUNDS_LEFT) {
        object.setX(left);
    } else if (edge == BOUNDS_RIGHT) {
        object.setX(right);
    } else if (edge == BOUNDS_TOP) {
        object.setY(top);
    } else if (edge == BOUNDS_BOTTOM) {
        object.setY(bottom);
    } else if (edge == BOUNDS_TOP_CENTER) {
        object.setY(p.y);
        object.setX((left + right) / 2);
    }
    // Offsets add to the current position, so an axis the edge did not set moves from where it
    // was: repeating a LEFT call with a yOffset of 5 shifts the object by 5 more each time.
    object.setX(object.x() + xOffset);
    object.setY(object.y() + yOffset);
}

}  // namespace app
