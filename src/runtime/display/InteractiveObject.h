#pragma once

#include <optional>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace runtime {

// Data for assistive technology; the runtime stores it and announces nothing.
struct AccessibilityProperties {
    std::string name;
    std::string description;
    bool silent = false;
    bool operator==(const AccessibilityProperties&) const = default;
};

// A display object that takes pointer, keyboard and focus input.
class InteractiveObject : public DisplayObject {
public:
    InteractiveObject() { setClassName("InteractiveObject"); }

    // Whether the object itself is a pointer target; with false the pointer
    // passes through it to what lies below.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // Takes part in Tab order. Until set, it follows buttonMode.
    bool tabEnabled() const { return tabEnabled_.value_or(defaultTabEnabled()); }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    // Tab order position; negative = none given.
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int v) { tabIndex_ = v; }
    // Whether a focus rectangle is drawn; nullopt = the stage's choice.
    std::optional<bool> focusRect() const { return focusRect_; }
    void setFocusRect(std::optional<bool> v) { focusRect_ = v; }

    // Whether a touch that begins on it (or inside it) gives it the stage
    // focus, before the touch is dispatched; false until set.
    bool focusOnTouch() const { return focusOnTouch_; }
    void setFocusOnTouch(bool v) { focusOnTouch_ = v; }

    const AccessibilityProperties& accessibilityProperties() const { return accessibility_; }
    void setAccessibilityProperties(AccessibilityProperties p) { accessibility_ = std::move(p); }

protected:
    virtual bool defaultTabEnabled() const { return false; }

private:
    bool mouseEnabled_ = true;
    std::optional<bool> tabEnabled_;
    int tabIndex_ = -1;
    std::optional<bool> focusRect_;
    bool focusOnTouch_ = false;
    AccessibilityProperties accessibility_;
};

}  // namespace runtime
