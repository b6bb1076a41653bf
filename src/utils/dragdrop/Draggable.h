#pragma once

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "utils/accessibility/IAccessible.h"
#include "utils/dragdrop/HoverFocusListener.h"

namespace utils {

class DropTarget;

// An item for pointer and keyboard drag and drop. Its skin clip is its only
// child and takes no pointer input itself, so the pointer lands on the item,
// which shows the hand cursor and lights (a white glow) while the pointer is
// over it. It tracks keyboard focus. Tab focus is off from the start.
class Draggable : public runtime::Sprite, public IAccessible {
public:
    explicit Draggable(std::shared_ptr<runtime::DisplayObject> clip);

    bool isEnabled() const { return isEnabled_; }
    bool isDragging() const { return isDragging_; }
    bool hasFocus() const { return hasFocus_; }
    // The target it occupies, or none.
    std::shared_ptr<DropTarget> dragDropTarget() const { return target_.lock(); }
    void setDragDropTarget(const std::shared_ptr<DropTarget>& target) { target_ = target; }

    virtual void setOverState(bool on);
    virtual void enable();
    virtual void disable();
    virtual void tabEnable() { setTabEnabled(true); }
    virtual void tabDisable() { setTabEnabled(false); }
    virtual void onPickUp() { isDragging_ = true; }
    // Moves to the target's position.
    virtual void onDropOver(const std::shared_ptr<DropTarget>& target);
    virtual void onDrop() { isDragging_ = false; }
    virtual bool canPickUp() { return true; }
    virtual bool canDrop() { return true; }
    // Frees the target it occupies and stops listening to the pointer and focus.
    virtual void destroy();

    void makeAccessible(const std::string& title, const std::string& description, int ranking) override;

protected:
    std::shared_ptr<runtime::DisplayObject> clip;

private:
    HoverFocusListener listener_;
    std::weak_ptr<DropTarget> target_;
    bool isEnabled_ = false;
    bool isDragging_ = false;
    bool hasFocus_ = false;
};

}  // namespace utils
