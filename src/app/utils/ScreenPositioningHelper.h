#pragma once

#include <string_view>

namespace runtime {
class DisplayObject;
}

namespace app {

// The measured screen geometry, set once at start-up and read by the screens
// that place things outside the logical stage (the web views size to
// stageFullScreenHeight()).
class ScreenPositioningHelper {
public:
    static constexpr double ASPECT_16x9 = 16.0 / 9.0;
    static constexpr double ASPECT_16x10 = 1.6;
    static constexpr double ASPECT_4x3 = 4.0 / 3.0;

    static constexpr std::string_view BOUNDS_TOP_CENTER = "TOP_CENTER";
    static constexpr std::string_view BOUNDS_LEFT = "LEFT";
    static constexpr std::string_view BOUNDS_RIGHT = "RIGHT";
    static constexpr std::string_view BOUNDS_TOP = "TOP";
    static constexpr std::string_view BOUNDS_BOTTOM = "BOTTOM";

    ScreenPositioningHelper() = delete;

    // Stores the geometry and writes the dimension report to the always-on
    // trace.
    static void init(double appW, double appH, double stageW, double stageH, double scale);
    // Forgets the dimensions given to init.
    static void reset();

    static double appWidth();
    static double appHeight();
    static double stageFullScreenWidth();
    static double stageFullScreenHeight();
    static double scaleFactor();
    // The width of each empty band left and right of the scaled stage.
    static double pillarBoxWidth();
    static double closestAspect();

    // The nearest of 16:9, 16:10 and 4:3; a tie goes to the earlier of them
    // in that order; NaN and infinities give 4:3.
    static double calcClosestAspect(double ratio);

    // Moves `object` to an edge of the visible screen, in its parent's
    // coordinates, then by the offsets. An unknown edge name moves it only
    // by the offsets. Throws std::invalid_argument when it has no parent.
    static void alignToScreenEdge(runtime::DisplayObject& object, std::string_view edge, double xOffset = 0,
                                  double yOffset = 0);
};

}  // namespace app
