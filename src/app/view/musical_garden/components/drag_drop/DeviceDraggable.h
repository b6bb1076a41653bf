#pragma once

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "utils/accessibility/IAccessible.h"

namespace app {

class DeviceDropTarget;

// An item dragged by one touch point, the one it was made for. Its skin clip
// is its only child. The manager moves it with setPos, finds the target it
// overlaps (proximalDragDropTarget) and drops it; the overridable steps let
// each game's items decide what a pick-up or a drop does to them.
class DeviceDraggable : public runtime::Sprite, public utils::IAccessible {
public:
    DeviceDraggable(std::shared_ptr<runtime::DisplayObject> clip, int touchPointID);

    int touchPointID() const { return touchPointID_; }
    bool isDragging() const { return _isDragging; }
    bool isEnabled() const { return isEnabled_; }
    bool hasFocus() const { return false; }

    // The target it overlapped in the latest frame pass, or none.
    std::shared_ptr<DeviceDropTarget> proximalDragDropTarget() const { return proximal_.lock(); }
    void setProximalDragDropTarget(const std::shared_ptr<DeviceDropTarget>& target) { proximal_ = target; }
    // The target it occupies, or none.
    std::shared_ptr<DeviceDropTarget> dragDropTarget() const { return occupied_.lock(); }
    void setDragDropTarget(const std::shared_ptr<DeviceDropTarget>& target) { occupied_ = target; }

    virtual bool canPickUp() { return true; }
    virtual bool canDrop() { return true; }
    virtual void onPickUp();
    // Moves to the target's position.
    virtual void onDropOver(const std::shared_ptr<DeviceDropTarget>& target);
    virtual void onDrop();
    // On: a white outer glow; off: no filters.
    virtual void setOverState(bool on);
    virtual void setPos(double x, double y);
    virtual void enable();
    virtual void disable();
    // Frees the target it occupies.
    virtual void destroy();
    // Whether unregistering the item also takes it off the manager's held
    // list (items that stay held after refusing a drop); false by default.
    virtual bool leavesHeldListWhenUnregistered() const { return false; }

    void makeAccessible(const std::string& title, const std::string& description, int ranking) override;

protected:
    std::shared_ptr<runtime::DisplayObject> clip;
    bool _isDragging = false;

private:
    int touchPointID_;
    bool isEnabled_ = true;
    std::weak_ptr<DeviceDropTarget> proximal_;
    std::weak_ptr<DeviceDropTarget> occupied_;
};

}  // namespace app
