/*
 * Carries a pointer position in two coordinate spaces, the button state and a weak link to a
 * second object involved. The sender fills these through the setters before dispatch, and clone
 * copies them all.
 */
#pragma once

#include <memory>

#include "runtime/events/Event.h"

namespace runtime {

class InteractiveObject;

// A pointer event: the point on the stage and in the target's own space.
class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

    // Not cancelable by default, so preventDefault has no effect unless the sender passes true.
    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    // The two points are stored independently: setting this one does not recompute the local
    // point, so the sender must set both.
    void setStagePoint(double x, double y) { stageX_ = x, stageY_ = y; }
    double localX() const { return localX_; }
    double localY() const { return localY_; }
    void setLocalPoint(double x, double y) { localX_ = x, localY_ = y; }
    bool buttonDown() const { return buttonDown_; }
    void setButtonDown(bool v) { buttonDown_ = v; }
    // For over/out and roll events: the object the pointer came from or went to.
    std::shared_ptr<InteractiveObject> relatedObject() const { return related_.lock(); }
    // Held weakly, so a stored event does not keep the object alive; relatedObject returns null
    // once it is gone.
    void setRelatedObject(std::weak_ptr<InteractiveObject> o) { related_ = std::move(o); }

    std::shared_ptr<Event> clone() const override { return std::make_shared<MouseEvent>(*this); }
    std::string toString() const override;

private:
    double stageX_ = 0, stageY_ = 0, localX_ = 0, localY_ = 0;
    bool buttonDown_ = false;
    std::weak_ptr<InteractiveObject> related_;
};

}  // namespace runtime
