#pragma once

#include <cstdint>
#include <memory>

#include "runtime/events/Event.h"

namespace runtime {

class InteractiveObject;

// Focus moves. KEY_FOCUS_CHANGE is sent (cancelable) before Tab moves the
// focus; preventing it keeps the focus where it is.
class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* KEY_FOCUS_CHANGE = "keyFocusChange";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    // focusIn: the object that lost the focus; focusOut: the one gaining it.
    std::shared_ptr<InteractiveObject> relatedObject() const { return related_.lock(); }
    void setRelatedObject(std::weak_ptr<InteractiveObject> o) { related_ = std::move(o); }
    bool shiftKey() const { return shiftKey_; }
    void setShiftKey(bool v) { shiftKey_ = v; }
    uint32_t keyCode() const { return keyCode_; }
    void setKeyCode(uint32_t v) { keyCode_ = v; }

    std::shared_ptr<Event> clone() const override { return std::make_shared<FocusEvent>(*this); }
    std::string toString() const override { return formatToString("FocusEvent", ""); }

private:
    std::weak_ptr<InteractiveObject> related_;
    bool shiftKey_ = false;
    uint32_t keyCode_ = 0;
};

}  // namespace runtime
