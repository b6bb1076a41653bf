/*
 * Builds events, copies them and renders them as bracketed text, with the shared fields first and
 * a subclass's extra fields after them.
 */
#include "runtime/events/Event.h"

namespace runtime {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

// A copy is a fresh event: same type, flags and payload, not yet dispatched.
Event::Event(const Event& other)
    : type_(other.type_), bubbles_(other.bubbles_), cancelable_(other.cancelable_) {}

void Event::preventDefault() {
    // A call on a non-cancelable event is silently ignored, so dispatchEvent still returns true.
    if (cancelable_) defaultPrevented_ = true;
}

std::string Event::toString() const { return formatToString("Event", ""); }

std::string Event::formatToString(const std::string& className, const std::string& extra) const {
    std::string text = "[" + className + " type=\"" + type_ + "\"";
    text += bubbles_ ? " bubbles=true" : " bubbles=false";
    text += cancelable_ ? " cancelable=true" : " cancelable=false";
    // The phase prints as its number, 0 outside a dispatch.
    text += " eventPhase=" + std::to_string(static_cast<int>(phase_));
    return text + extra + "]";
}

}  // namespace runtime
