#pragma once

#include <memory>
#include <string>

namespace runtime {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// An event with a string type. Subclasses carry payloads and override clone()
// so a re-dispatched or stored copy keeps them. target and currentTarget are
// set by the dispatcher and are meaningful while the event is being
// dispatched; a clone starts without them.
class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    Event(const Event& other);
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    template <class T>
    T* targetAs() const { return dynamic_cast<T*>(target_); }
    template <class T>
    T* currentTargetAs() const { return dynamic_cast<T*>(currentTarget_); }
    EventPhase eventPhase() const { return phase_; }

    // Has an effect only on cancelable events.
    void preventDefault();
    bool isDefaultPrevented() const { return defaultPrevented_; }
    // Listeners on the current target still run; no further targets do.
    void stopPropagation() { propagationStopped_ = true; }
    // No further listener runs, not even on the current target.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool isPropagationStopped() const { return propagationStopped_; }
    bool isImmediatePropagationStopped() const { return immediateStopped_; }

    virtual std::shared_ptr<Event> clone() const { return std::make_shared<Event>(*this); }
    // [Event type="click" bubbles=true cancelable=false eventPhase=2]
    virtual std::string toString() const;

protected:
    // The text form with the subclass's name and extra fields, e.g.
    // formatToString("MouseEvent", " stageX=3").
    std::string formatToString(const std::string& className, const std::string& extra) const;

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::None;
    bool defaultPrevented_ = false;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

}  // namespace runtime
