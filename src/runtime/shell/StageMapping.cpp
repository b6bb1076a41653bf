/*
 * Fits the stage into the window at the largest scale that shows all of it, then converts points
 * and rectangles with the resulting offset and scales. One mapping shared by the whole process is
 * replaced through setCurrent() and read through current().
 */
#include "runtime/shell/StageMapping.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

StageMapping& currentMapping() {
    static StageMapping mapping;
    return mapping;
}

}  // namespace

StageMapping::StageMapping(int stageWidth, int stageHeight, int windowWidth, int windowHeight) {
    if (stageWidth <= 0 || stageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
    // The tighter side decides: a stage of 1024 by 768 in a window of 1920 by 1080 gets 1.40625,
    // so a picture of 1440 by 1080 at x 240.
    const double scale = std::min(double(windowWidth) / stageWidth, double(windowHeight) / stageHeight);
    const double width = std::max(1.0, std::round(stageWidth * scale));
    const double height = std::max(1.0, std::round(stageHeight * scale));
    picture_ = {std::floor((windowWidth - width) / 2), std::floor((windowHeight - height) / 2), width, height};
    // Taken from the rounded size, so the stage's far edges meet the picture's edges exactly.
    scaleX_ = width / stageWidth;
    scaleY_ = height / stageHeight;
}

Point StageMapping::toWindow(Point stagePoint) const {
    return {picture_.x + stagePoint.x * scaleX_, picture_.y + stagePoint.y * scaleY_};
}

Point StageMapping::toStage(Point windowPoint) const {
    return {(windowPoint.x - picture_.x) / scaleX_, (windowPoint.y - picture_.y) / scaleY_};
}

Rectangle StageMapping::toWindow(const Rectangle& stageRect) const {
    const Point corner = toWindow(Point{stageRect.x, stageRect.y});
    return {corner.x, corner.y, stageRect.width * scaleX_, stageRect.height * scaleY_};
}

const StageMapping& StageMapping::current() { return currentMapping(); }

void StageMapping::setCurrent(const StageMapping& mapping) { currentMapping() = mapping; }

}  // namespace runtime
