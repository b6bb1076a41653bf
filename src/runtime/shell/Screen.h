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

// The display SDL reports; SDL's video subsystem must be initialised.
class SdlScreen final : public IScreen {
public:
    ScreenSize fullScreenSize() const override;
    Rectangle mainScreenBounds() const override;
};

// A screen of given measurements for tests and the headless runner.
class FakeScreen final : public IScreen {
public:
    FakeScreen(ScreenSize fullScreen, Rectangle bounds) : fullScreen_(fullScreen), bounds_(bounds) {}
    explicit FakeScreen(ScreenSize size)
        : FakeScreen(size, Rectangle{0, 0, double(size.width), double(size.height)}) {}

    ScreenSize fullScreenSize() const override { return fullScreen_; }
    Rectangle mainScreenBounds() const override { return bounds_; }

private:
    ScreenSize fullScreen_;
    Rectangle bounds_;
};

}  // namespace runtime
