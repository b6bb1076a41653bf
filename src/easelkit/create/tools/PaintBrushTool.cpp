/*
 * Paints with a two-layer brush, letting some of the tip's shading through the paint colour and
 * shaking the rotation and scale of the stamps. The inherited stroke calls `markCanvas`, which
 * varies the colour once and then draws `numDrawInstances` copies that share the stamp's alpha.
 */
#include "easelkit/create/tools/PaintBrushTool.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Sprite.h"
#include "utils/math/SuperMath.h"

namespace easelkit {

namespace {
constexpr double STEP_DIST_PER_SCALE = 12;
constexpr double ROTATION_JITTER_DEGREES = 5;
constexpr double SCALE_JITTER = 0.5;
constexpr double MAX_TEXTURE = 0.5;
}  // namespace

void PaintBrushTool::init(std::shared_ptr<runtime::ILoader> resources, const runtime::XmlElement& node) {
    CommonColouringTool::init(std::move(resources), node);
    double spacing = STEP_DIST_PER_SCALE * scale;
    // Replaces the spacing of 3 set by the parent: scale 1 gives 12. Scale 0.05 gives 0.6, cut to
    // 0, which the setter raises to 1. The finite check and clamp come before the cast, which is
    // undefined for NaN or values beyond int.
    setInterpStepDist(std::isfinite(spacing) ? static_cast<int>(std::clamp(spacing, 0.0, 1e6)) : 1);
}

std::shared_ptr<runtime::DisplayObject> PaintBrushTool::factoryBrushMC() {
    auto brush = std::make_shared<runtime::Sprite>();
    colourableClip_ = newBrushTip();
    auto upper = newBrushTip();
    if (colourableClip_) brush->addChild(colourableClip_);
    if (upper) {
        upper->setBlendMode(runtime::BlendMode::Screen);
        brush->addChild(upper);
    }
    return brush;
}

void PaintBrushTool::adaptColour() {
    double v = stepOscillator().step();
    // Maps v from -1..1 to 0..0.5, so v = 0 gives 0.25. Only the multipliers change; the offsets
    // holding the paint colour stay.
    double k = (v + 1) / 2 * MAX_TEXTURE;
    auto& ct = mutableCt();
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = k;
}

void PaintBrushTool::markCanvas(EaselKitCanvas& canvas, double x, double y, double angle) {
    double r = angle * RADS_TO_DEGREES;
    double s = scale;
    adaptColour();
    runtime::ColorTransform share;
    share.alphaMultiplier = 1.0 / numDrawInstances;
    // Multiplies the alphas: four instances at 0.85 get 0.2125 each. Must follow `adaptColour`,
    // which changes `ct()`.
    stampTransform_ = share.concat(ct());
    for (int i = 0; i < numDrawInstances; ++i) {
        // Rotation jitter accumulates from one instance to the next, while scale jitter starts
        // again from `s`.
        r += utils::SuperMath::random(-ROTATION_JITTER_DEGREES * s, ROTATION_JITTER_DEGREES * s);
        double u1 = utils::SuperMath::random(-SCALE_JITTER * s, SCALE_JITTER * s);
        double u2 = utils::SuperMath::random(-SCALE_JITTER * s, SCALE_JITTER * s);
        // Translation comes last so that the position is neither turned nor scaled.
        runtime::Matrix matrix = runtime::Matrix::rotation(r / RADS_TO_DEGREES)
                                     .concat(runtime::Matrix::scaling(s + u1, s + u2))
                                     .concat(runtime::Matrix::translation(x, y));
        drawBrush(canvas, matrix, stampTransform_, false);
    }
}

void PaintBrushTool::destroy() {
    colourableClip_.reset();
    CommonColouringTool::destroy();
}

}  // namespace easelkit
