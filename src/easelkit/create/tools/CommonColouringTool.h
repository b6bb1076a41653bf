#pragma once

#include <cstdint>
#include <memory>

#include "easelkit/create/tools/BaseTool.h"
#include "utils/math/SineOscillator.h"

namespace easelkit {

// A colour tool: the brush tip painted in the tool colour at alpha 0.85,
// its brightness rising and falling by up to `brightnessRange` points of
// HSV value along the stroke (one cycle every 360 stamps, from the same
// phase at every stroke).
class CommonColouringTool : public BaseTool {
public:
    static constexpr double STAMP_ALPHA = 0.85;

    void init(std::shared_ptr<runtime::ILoader> resources, const runtime::XmlElement& node) override;
    void endDraw(EaselKitCanvas& canvas, double x, double y) override;
    void markCanvas(EaselKitCanvas& canvas, double x, double y, double angle) override;
    void destroy() override;

    uint32_t colour() const { return colour_; }
    void setColour(uint32_t colour);
    uint32_t originalColour() const { return originalColour_; }
    double brightnessRange() const { return brightnessRange_; }
    void setBrightnessRange(unsigned range) { brightnessRange_ = range; }
    const std::shared_ptr<runtime::DisplayObject>& brushMC() const { return brushMC_; }
    const utils::SineOscillator& oscillator() const { return oscillator_; }
    const runtime::ColorTransform& ct() const { return ct_; }

protected:
    virtual std::shared_ptr<runtime::DisplayObject> factoryBrushMC();
    virtual void adaptColour();
    // Every stamp of the tool is drawn through here.
    virtual void drawBrush(EaselKitCanvas& canvas, const runtime::Matrix& matrix,
                           const runtime::ColorTransform& transform, bool smoothing);
    // Paints everything in `rgb` and keeps the alpha multiplier.
    void setCtColour(uint32_t rgb);
    utils::SineOscillator& stepOscillator() { return oscillator_; }
    runtime::ColorTransform& mutableCt() { return ct_; }

private:
    uint32_t colour_ = 0;
    uint32_t originalColour_ = 0;
    double brightnessRange_ = 10;
    std::shared_ptr<runtime::DisplayObject> brushMC_;
    utils::SineOscillator oscillator_{1, 1, 0};
    runtime::ColorTransform ct_;
};

}  // namespace easelkit
