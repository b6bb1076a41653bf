/*
 * Switches a target's enabled flag and its glow; disabling also puts the glow out.
 */
#include "app/view/musical_garden/components/drag_drop/DeviceDropTarget.h"

namespace app {

DeviceDropTarget::DeviceDropTarget(std::shared_ptr<runtime::DisplayObject> skin) : clip(std::move(skin)) {
    setClassName("DeviceDropTarget");
    if (clip) addChild(clip);
}

void DeviceDropTarget::enable() { enabled_ = true; }

void DeviceDropTarget::disable() {
    enabled_ = false;
    setOverState(false);
}

void DeviceDropTarget::setOverState(bool on) {
    if (on) {
        setFilters(overStateFilters);
    } else if (!filters().empty()) {
        // Skipped when no filters are set, so turning off an unlit target assigns nothing.
        setFilters({});
    }
    isOverState_ = on;
}

}  // namespace app
