/*
 * Combines two screen readings into one landscape size. The constructor copies the main screen's
 * bounds; init() then reads the full-screen size, merges the two per direction and stores the
 * longer and shorter results, which the getters cut to whole pixels on each call. Until init() has
 * run, both getters return 0.
 */
#include "app/utils/DefaultFullScreenHelper.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/core/NumberFormat.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/Screen.h"

namespace app {

namespace {

// NaN and infinities are rejected too, so the comparisons built on this only see real sizes.
bool usable(double size) { return std::isfinite(size) && size > 0; }

// The smaller of the two sizes that are usable; 0 when neither is.
double smallerUsable(double a, double b) {
    if (usable(a) && usable(b)) return std::min(a, b);
    if (usable(a)) return a;
    if (usable(b)) return b;
    return 0;
}

// The cap comes before the cast because converting a double beyond int's range is undefined
// behaviour.
int wholePixels(double size) { return static_cast<int>(std::min(size, double(INT_MAX))); }

}  // namespace

DefaultFullScreenHelper::DefaultFullScreenHelper(const runtime::IScreen& screen)
    : screen_(screen), screenBounds_(screen.mainScreenBounds()) {}

DefaultFullScreenHelper::DefaultFullScreenHelper(const runtime::IScreen& screen, runtime::Stage& stage)
    : DefaultFullScreenHelper(screen) {
    init(stage);
}

runtime::Rectangle DefaultFullScreenHelper::screenBounds() const {
    const runtime::Rectangle& b = screenBounds_;
    if (b.width < b.height) return {b.x, b.y, b.height, b.width};
    return b;
}

void DefaultFullScreenHelper::init(runtime::Stage& stage) {
    stage_ = &stage;
    const runtime::ScreenSize full = screen_.fullScreenSize();
    const runtime::Rectangle bounds = screenBounds();
    double a = smallerUsable(full.width, bounds.width);
    double b = smallerUsable(full.height, bounds.height);
    // One missing direction discards both, so a measured width is never paired with a height taken
    // from the stage.
    measuredStage_ = a == 0 || b == 0;
    if (measuredStage_) {
        runtime::Trace::write("DefaultFullScreenHelper: the screen measured " + runtime::formatNumber(a) + " x " +
                              runtime::formatNumber(b) + "; using the stage's size " +
                              std::to_string(stage.stageWidth()) + " x " + std::to_string(stage.stageHeight()));
        a = std::max(stage.stageWidth(), 0);
        b = std::max(stage.stageHeight(), 0);
    }
    // For example, 1920 x 1080 full screen with bounds of 1920 x 1040 gives 1920 and 1040.
    rW_ = std::max(a, b);
    rH_ = std::min(a, b);
}

int DefaultFullScreenHelper::get_stageW() const { return wholePixels(rW_); }

int DefaultFullScreenHelper::get_stageH() const { return wholePixels(rH_); }

}  // namespace app
