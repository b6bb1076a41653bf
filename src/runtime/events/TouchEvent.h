/*
 * Carries the id, primary flag and position of one touch point. The sender fills them through the
 * setters, and listeners use the id to tell simultaneous touches apart. clone copies the derived
 * object, so a re-dispatched event keeps them.
 */
#pragma once

#include "runtime/events/Event.h"

namespace runtime {

// A touch point event. The primary point is the one that began while no
// other point was down.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_TAP = "touchTap";

    explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    int touchPointID() const { return touchPointID_; }
    void setTouchPointID(int id) { touchPointID_ = id; }
    bool isPrimaryTouchPoint() const { return primary_; }
    // The flag is only stored here; the sender decides which point is primary.
    void setIsPrimaryTouchPoint(bool v) { primary_ = v; }
    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    void setStagePoint(double x, double y) { stageX_ = x, stageY_ = y; }
    double localX() const { return localX_; }
    double localY() const { return localY_; }
    // Kept apart from the stage point: neither setter updates the other, so both must be set.
    void setLocalPoint(double x, double y) { localX_ = x, localY_ = y; }

    std::shared_ptr<Event> clone() const override { return std::make_shared<TouchEvent>(*this); }
    std::string toString() const override;

private:
    int touchPointID_ = 0;
    bool primary_ = false;
    double stageX_ = 0, stageY_ = 0, localX_ = 0, localY_ = 0;
};

}  // namespace runtime
