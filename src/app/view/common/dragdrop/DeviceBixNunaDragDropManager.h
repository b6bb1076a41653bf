#pragma once

#include "app/view/musical_garden/components/drag_drop/DeviceDragDropManager.h"

namespace app {

// The drag-and-drop manager both games build. When the control surface has
// a child named "draggableAlphaZone", that child turns invisible (alpha 0,
// still in place) and an item whose touch moves inside its bounds washes out
// to DRAGGABLE_WASHOUT_ALPHA, back to 1 once the touch moves out.
class DeviceBixNunaDragDropManager : public DeviceDragDropManager {
public:
    static constexpr double DRAGGABLE_WASHOUT_ALPHA = 0.15;
    static constexpr const char* ALPHA_ZONE_NAME = "draggableAlphaZone";

    explicit DeviceBixNunaDragDropManager(std::shared_ptr<runtime::DisplayObject> controlSurface,
                                          std::shared_ptr<runtime::DisplayObjectContainer> dragContainer = nullptr);

    // Makes every held item invisible.
    void hideDraggables();

protected:
    void handleTouchMove(runtime::TouchEvent& event) override;

private:
    std::shared_ptr<runtime::DisplayObject> alphaZone_;
};

}  // namespace app
