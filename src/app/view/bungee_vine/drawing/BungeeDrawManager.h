#pragma once

#include <optional>

#include "easelkit/create/manager/DrawManager.h"

namespace app {

// A draw manager steered by the rope: it paints wherever `drawLoc` is put
// and takes no pointer or key input. Its pointer container stays hidden.
class BungeeDrawManager : public easelkit::DrawManager {
public:
    BungeeDrawManager(std::shared_ptr<runtime::Stage> stage,
                      std::shared_ptr<runtime::DisplayObjectContainer> pointerContainer,
                      std::shared_ptr<runtime::InteractiveObject> drawEventTarget,
                      std::shared_ptr<easelkit::SwitchModeControl> switchModeControl = nullptr);

    // Takes a stage point and keeps it in the canvas view's coordinates (the
    // canvas must be set).
    void setDrawLoc(const runtime::Point& onStage);
    const std::optional<runtime::Point>& drawLoc() const { return drawLoc_; }

    void setIsDrawing(bool value) override;
    void update() override;
    void enableInteraction() override;

protected:
    void handleDrawSurfaceMouseDown(runtime::MouseEvent&) override {}
    void handleDrawSurfaceMouseUp(runtime::MouseEvent&) override {}
    void handleStageMouseUp(runtime::MouseEvent&) override {}
    void handleStageMouseMove(runtime::MouseEvent&) override {}
    void onKeyDownSignal(uint32_t) override {}
    void onKeyUpSignal(uint32_t) override {}

private:
    runtime::Point drawPoint() const { return drawLoc_.value_or(runtime::Point{}); }

    std::optional<runtime::Point> drawLoc_;
};

}  // namespace app
