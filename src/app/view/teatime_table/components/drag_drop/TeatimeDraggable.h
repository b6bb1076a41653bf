#pragma once

#include <memory>
#include <string>

#include "app/view/musical_garden/components/drag_drop/DeviceDraggable.h"
#include "runtime/display/Timeline.h"

namespace app {

// A dragged ingredient. It vanishes wherever it is let go (on the sandwich
// the making manager lays a fresh piece of `ingredientSkin` instead) and
// shows no glow.
class TeatimeDraggable : public DeviceDraggable {
public:
    TeatimeDraggable(runtime::ChildFactory draggedClass, int touchPointID, std::string ingredientLabel);

    const std::string& ingredientLabel() const { return ingredientLabel_; }
    // A new piece for the stack: the item's own class.
    virtual std::shared_ptr<runtime::DisplayObject> ingredientSkin() const;
    // Whether its clip is still shown.
    bool hasClip() const { return clip != nullptr; }

    // Frees its target, hides and drops its clip, ends the drag.
    void onDrop() override;
    // The same as onDrop; it does not move onto the target.
    void onDropOver(const std::shared_ptr<DeviceDropTarget>& target) override;
    void setOverState(bool) override {}

protected:
    runtime::ChildFactory draggedClass;

private:
    std::string ingredientLabel_;
};

}  // namespace app
