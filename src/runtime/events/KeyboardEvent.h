/*
 * Adds a key code, a character code and the Shift state to the base event, and names common keys.
 * Listeners read these while the event travels, and clone copies the whole derived object, so a
 * re-dispatched event keeps them.
 */
#pragma once

#include <cstdint>

#include "runtime/events/Event.h"

namespace runtime {

// A key event with the runtime's key codes (Space 32, Enter 13, Tab 9,
// arrows 37-40, device back 16777238).
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    static constexpr uint32_t TAB = 9;
    static constexpr uint32_t ENTER = 13;
    static constexpr uint32_t SPACE = 32;
    static constexpr uint32_t LEFT = 37;
    static constexpr uint32_t UP = 38;
    static constexpr uint32_t RIGHT = 39;
    static constexpr uint32_t DOWN = 40;
    static constexpr uint32_t BACK = 16777238;

    // Cancelable by default, unlike mouse and touch events, so preventDefault makes dispatchEvent
    // return false. Shift is not a parameter and stays false until setShiftKey is called.
    explicit KeyboardEvent(std::string type, uint32_t keyCode = 0, uint32_t charCode = 0, bool bubbles = true,
                           bool cancelable = true)
        : Event(std::move(type), bubbles, cancelable), keyCode_(keyCode), charCode_(charCode) {}

    uint32_t keyCode() const { return keyCode_; }
    void setKeyCode(uint32_t v) { keyCode_ = v; }
    uint32_t charCode() const { return charCode_; }
    void setCharCode(uint32_t v) { charCode_ = v; }
    bool shiftKey() const { return shiftKey_; }
    void setShiftKey(bool v) { shiftKey_ = v; }

    std::shared_ptr<Event> clone() const override { return std::make_shared<KeyboardEvent>(*this); }
    std::string toString() const override {
        // The extra text starts with a space because formatToString adds no separator before it.
        return formatToString("KeyboardEvent",
                              " keyCode=" + std::to_string(keyCode_) + " charCode=" + std::to_string(charCode_));
    }

private:
    uint32_t keyCode_;
    uint32_t charCode_;
    bool shiftKey_ = false;
};

}  // namespace runtime
