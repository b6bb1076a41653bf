#pragma once

#include "easelkit/create/tools/CommonColouringTool.h"

namespace easelkit {

// A brush of two layered tips, the upper one screened over the lower: the
// paint colour is brightened by up to half of the tip's own shading, and
// every stamp's rotation and scale jitter a little.
class PaintBrushTool : public CommonColouringTool {
public:
    void init(std::shared_ptr<runtime::ILoader> resources, const runtime::XmlElement& node) override;
    void markCanvas(EaselKitCanvas& canvas, double x, double y, double angle) override;
    void destroy() override;

    int numDrawInstances = 1;
    const std::shared_ptr<runtime::DisplayObject>& colourableClip() const { return colourableClip_; }

protected:
    std::shared_ptr<runtime::DisplayObject> factoryBrushMC() override;
    void adaptColour() override;
    // The colour transform of the stamp drawn last.
    const runtime::ColorTransform& stampTransform() const { return stampTransform_; }

private:
    std::shared_ptr<runtime::DisplayObject> colourableClip_;
    runtime::ColorTransform stampTransform_;
};

}  // namespace easelkit
