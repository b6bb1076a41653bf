#pragma once

namespace runtime {

// How the application wants multi-touch input reported. The runtime always
// sends touch point events with their ids; the mode records that a part of
// the application asked for them. Once switched to touch points, nothing
// switches it back.
class Multitouch {
public:
    enum class InputMode { None, TouchPoint };

    Multitouch() = delete;

    static InputMode inputMode() { return mode(); }
    static void useTouchPoints() { mode() = InputMode::TouchPoint; }

private:
    static InputMode& mode() {
        static InputMode current = InputMode::None;
        return current;
    }
};

}  // namespace runtime
