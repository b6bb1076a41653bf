#pragma once

#include "app/utils/IFullScreenHelper.h"
#include "runtime/geom/Geometry.h"

namespace runtime {
class IScreen;
}

namespace app {

// Measures the screen from its full-screen size and the main screen's
// bounds: in each direction the smaller of the two, the longer result as
// the width, fractions dropped.
//
// A source that reports 0 (or less) in a direction is left out of that
// direction. When neither gives a size in some direction, the stage's own
// size is the measurement, so the application never scales to nothing.
class DefaultFullScreenHelper final : public IFullScreenHelper {
public:
    // Takes the main screen's bounds now. The screen must outlive init().
    explicit DefaultFullScreenHelper(const runtime::IScreen& screen);
    // Takes the bounds and measures at once.
    DefaultFullScreenHelper(const runtime::IScreen& screen, runtime::Stage& stage);

    // Keeps the stage and measures. The window is already full screen: the
    // shell opens it so.
    void init(runtime::Stage& stage) override;
    int get_stageW() const override;
    int get_stageH() const override;

    runtime::Stage* stage() const { return stage_; }
    // The main screen's bounds in landscape form (width and height swapped
    // when the width is the shorter side).
    runtime::Rectangle screenBounds() const;
    // Whether the measurement is the stage's size because the screen gave none.
    bool measuredStage() const { return measuredStage_; }

private:
    const runtime::IScreen& screen_;
    runtime::Rectangle screenBounds_;
    runtime::Stage* stage_ = nullptr;
    double rW_ = 0;
    double rH_ = 0;
    bool measuredStage_ = false;
};

}  // namespace app
