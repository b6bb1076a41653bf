#pragma once

#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace app {

class DeviceDraggable;
class DeviceDropTarget;

// Sent by the drag-and-drop manager when an item is let go: DROP_OVER with
// the target it now occupies, DROP with none. It does not bubble.
class DeviceDraggableDropEvent : public runtime::Event {
public:
    static constexpr const char* DROP_OVER = "DraggableDropEvent.DROP_OVER";
    static constexpr const char* DROP = "DraggableDropEvent.DROP";

    DeviceDraggableDropEvent(std::string type, std::shared_ptr<DeviceDraggable> draggable,
                             std::shared_ptr<DeviceDropTarget> dropTarget)
        : Event(std::move(type)), draggable(std::move(draggable)), dropTarget(std::move(dropTarget)) {}

    std::shared_ptr<runtime::Event> clone() const override {
        return std::make_shared<DeviceDraggableDropEvent>(*this);
    }

    std::shared_ptr<DeviceDraggable> draggable;
    std::shared_ptr<DeviceDropTarget> dropTarget;
};

}  // namespace app
