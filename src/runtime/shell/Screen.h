#pragma once

#include "runtime/geom/Geometry.h"

namespace runtime {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// Measurements of the display the application runs on, in device pixels.
class IScreen {
public:
    virtual ~IScreen() = default;
    // The size the stage has in full-screen mode.
    virtual ScreenSize fullScreenSize() const = 0;
    // The bounds of the main screen, in its current orientation.
    virtual Rectangle mainScreenBounds() const = 0;
};

// A screen of given measurements: in the desktop shell the window's
// drawable area as it was once shown (whatever the display around it
// measures), in the headless runner and tests any size.
class FixedScreen final : public IScreen {
public:
    FixedScreen(ScreenSize fullScreen, Rectangle bounds) : fullScreen_(fullScreen), bounds_(bounds) {}
    explicit FixedScreen(ScreenSize size)
        : FixedScreen(size, Rectangle{0, 0, double(size.width), double(size.height)}) {}

    ScreenSize fullScreenSize() const override { return fullScreen_; }
    Rectangle mainScreenBounds() const override { return bounds_; }

private:
    ScreenSize fullScreen_;
    Rectangle bounds_;
};

// The name the tests know it by.
using FakeScreen = FixedScreen;

}  // namespace runtime
