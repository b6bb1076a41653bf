#pragma once

#include "runtime/geom/Geometry.h"

namespace runtime {

// Where the stage's picture lies in the window: scaled by one factor to fit
// whole, centred, with bands on the two sides it leaves free (letterboxed
// or pillarboxed). It maps points both ways between stage pixels and window
// pixels, so taps land where they are seen. Window pixels are the device
// pixels of the window's drawable area; SDL's window coordinates are these
// divided by SdlWindow::pixelsPerPoint.
class StageMapping {
public:
    // The identity: a window of the stage's size.
    StageMapping() = default;
    StageMapping(int stageWidth, int stageHeight, int windowWidth, int windowHeight);

    Point toWindow(Point stagePoint) const;
    Point toStage(Point windowPoint) const;
    Rectangle toWindow(const Rectangle& stageRect) const;
    // The stage's picture in the window, in whole window pixels (empty for
    // the identity, which does not know the sizes).
    const Rectangle& picture() const { return picture_; }

    // The mapping of the window the application runs in: the desktop shell
    // keeps it up to date; the identity when there is no window (the
    // headless runner, tests).
    static const StageMapping& current();
    static void setCurrent(const StageMapping& mapping);

private:
    Rectangle picture_;
    double scaleX_ = 1;
    double scaleY_ = 1;
};

}  // namespace runtime
