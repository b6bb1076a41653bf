#pragma once

#include "easelkit/create/tools/PaintBrushTool.h"

namespace app {

// The paint brush with random splatters: after three stamps in ten on
// average, a small blot of the same paint lands up to 50 units away along
// the diagonal through the stamp.
class BungeePaintTool : public easelkit::PaintBrushTool {
public:
    static constexpr double SPLATTER_THRESHOLD = 0.7;
    static constexpr double SPLATTER_REACH = 50;
    static constexpr double SPLATTER_MAX_SCALE = 0.5;

    void markCanvas(easelkit::EaselKitCanvas& canvas, double x, double y, double angle) override;
};

}  // namespace app
