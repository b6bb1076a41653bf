#pragma once

#include <memory>

#include "runtime/events/Event.h"

namespace app {

class DeviceDraggable;
class DeviceDropTarget;

// Sent by the drag-and-drop manager when a touch picks an item up; it does
// not bubble.
class DeviceDraggablePickUpEvent : public runtime::Event {
public:
    static constexpr const char* PICK_UP = "DeviceDraggablePickUpEvent.PICK_UP";

    explicit DeviceDraggablePickUpEvent(std::shared_ptr<DeviceDraggable> draggable,
                                        std::shared_ptr<DeviceDropTarget> fromDropTarget = nullptr)
        : Event(PICK_UP), draggable(std::move(draggable)), fromDropTarget(std::move(fromDropTarget)) {}

    std::shared_ptr<runtime::Event> clone() const override {
        return std::make_shared<DeviceDraggablePickUpEvent>(*this);
    }

    std::shared_ptr<DeviceDraggable> draggable;
    // The target the item was taken from, or none.
    std::shared_ptr<DeviceDropTarget> fromDropTarget;
};

}  // namespace app
