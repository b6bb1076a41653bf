/*
 * Stamps a brush tip along a stroke in one colour whose brightness swings as the stroke advances.
 * A stamp builds its matrix, steps the oscillator for a fresh colour and hands both to
 * `drawBrush`. The chosen colour stays fixed in `colour_`, while `ct_` carries the varied one and
 * is put back when the stroke ends.
 */
#include "easelkit/create/tools/CommonColouringTool.h"

#include <algorithm>

#include "easelkit/create/canvas/EaselKitCanvas.h"
#include "runtime/display/DisplayObject.h"
#include "utils/drawing/ColourConversionUtils.h"

namespace easelkit {

namespace {
constexpr int COLOURING_STEP_DIST = 3;
}

void CommonColouringTool::init(std::shared_ptr<runtime::ILoader> resources, const runtime::XmlElement& node) {
    BaseTool::init(std::move(resources), node);
    setInterpStepDist(COLOURING_STEP_DIST);
    // Needs the base `init` first, which resolves the class behind `newBrushTip`. The call is
    // virtual, so a subclass can supply a different brush.
    brushMC_ = factoryBrushMC();
}

std::shared_ptr<runtime::DisplayObject> CommonColouringTool::factoryBrushMC() { return newBrushTip(); }

void CommonColouringTool::setColour(uint32_t colour) {
    colour_ = originalColour_ = colour;
    ct_ = {};
    // Must precede `setCtColour`, which carries over whatever alpha it finds in `ct_`.
    ct_.alphaMultiplier = STAMP_ALPHA;
    setCtColour(colour);
}

void CommonColouringTool::setCtColour(uint32_t rgb) {
    double alpha = ct_.alphaMultiplier;
    ct_ = runtime::ColorTransform::tint(rgb);
    ct_.alphaMultiplier = alpha;
}

void CommonColouringTool::endDraw(EaselKitCanvas& canvas, double x, double y) {
    BaseTool::endDraw(canvas, x, y);
    setCtColour(originalColour_);
    oscillator_.setStepCtr(0);
}

void CommonColouringTool::markCanvas(EaselKitCanvas& canvas, double x, double y, double angle) {
    updateDrawMatrix(x, y, scale, scale, angle);
    adaptColour();
    drawBrush(canvas, drawMatrix(), ct_, true);
}

void CommonColouringTool::adaptColour() {
    using Colours = utils::ColourConversionUtils;
    double v = oscillator_.step();
    auto rgb = Colours::HexToRGB(colour_);
    auto hsv = Colours::RGBtoHSV(rgb[0], rgb[1], rgb[2]);
    // Starts from `colour_`, not from the last stamp's colour, so the changes do not add up. With
    // value 95, range 10 and v = 1 the sum 105 is clamped to 100.
    double value = std::clamp(hsv[2] + brightnessRange_ * v, 0.0, 100.0);
    auto adapted = Colours::HSVtoRGB(hsv[0], hsv[1], value);
    setCtColour(Colours::RGBToHex(adapted[0], adapted[1], adapted[2]));
}

void CommonColouringTool::drawBrush(EaselKitCanvas& canvas, const runtime::Matrix& matrix,
                                    const runtime::ColorTransform& transform, bool smoothing) {
    if (brushMC_) canvas.draw(brushMC_, matrix, transform, runtime::BlendMode::Normal, std::nullopt, smoothing);
}

void CommonColouringTool::destroy() {
    brushMC_.reset();
    BaseTool::destroy();
}

}  // namespace easelkit
