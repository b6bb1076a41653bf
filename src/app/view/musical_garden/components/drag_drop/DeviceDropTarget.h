#pragma once

#include <memory>

#include "runtime/display/Filters.h"
#include "runtime/display/Sprite.h"
#include "utils/dragdrop/OverStateGlow.h"

namespace app {

class DeviceDraggable;

// A place an item can be dropped onto. It holds its skin clip and lights
// with `overStateFilters` while the manager finds an item over it.
class DeviceDropTarget : public runtime::Sprite {
public:
    explicit DeviceDropTarget(std::shared_ptr<runtime::DisplayObject> clip);

    // The item that occupies the target, or none.
    std::shared_ptr<DeviceDraggable> occupant() const { return occupant_.lock(); }
    virtual void setOccupant(const std::shared_ptr<DeviceDraggable>& occupant) { occupant_ = occupant; }

    bool enabled() const { return enabled_; }
    bool isOverState() const { return isOverState_; }
    virtual void enable();
    virtual void disable();
    virtual void setOverState(bool on);

    // Shown while lit: by default a red outer glow.
    runtime::FilterList overStateFilters{utils::OverStateGlow::target()};

protected:
    std::shared_ptr<runtime::DisplayObject> clip;

private:
    std::weak_ptr<DeviceDraggable> occupant_;
    bool enabled_ = true;
    bool isOverState_ = false;
};

}  // namespace app
