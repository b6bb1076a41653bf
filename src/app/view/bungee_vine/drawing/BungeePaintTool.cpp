/*
 * Adds an occasional smaller blot beside the normal brush stamp, drawn with the same stamp
 * transform.
 */
#include "app/view/bungee_vine/drawing/BungeePaintTool.h"

#include "utils/math/SuperMath.h"

namespace app {

void BungeePaintTool::markCanvas(easelkit::EaselKitCanvas& canvas, double x, double y, double angle) {
    PaintBrushTool::markCanvas(canvas, x, y, angle);
    if (utils::SuperMath::random(1) < SPLATTER_THRESHOLD) return;
    // One offset serves both axes: with d = -20, a stamp at (100, 80) gets its blot at (80, 60).
    double d = utils::SuperMath::random(-SPLATTER_REACH, SPLATTER_REACH);
    double f = utils::SuperMath::random(0, SPLATTER_MAX_SCALE);
    double s = scale * f;
    runtime::Matrix matrix = runtime::Matrix::scaling(s, s).concat(runtime::Matrix::translation(x + d, y + d));
    drawBrush(canvas, matrix, stampTransform(), false);
}

}  // namespace app
