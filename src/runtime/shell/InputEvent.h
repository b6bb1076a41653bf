#pragma once

#include <cstdint>

namespace runtime {

// One input or lifecycle event from the device, in device pixels, before it
// reaches the display tree.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        TouchBegin,
        TouchMove,
        TouchEnd,
        KeyDown,
        KeyUp,
        Resize,
        Activate,
        Deactivate,
        Quit,
    };

    Kind kind = Kind::PointerMove;
    double x = 0;
    double y = 0;
    int touchId = 0;       // stable for one finger from touch begin to touch end
    bool primary = false;  // the primary touch also drives the pointer
    int keyCode = 0;
    uint32_t charCode = 0;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    int width = 0;  // Resize: the new size in device pixels
    int height = 0;
};

}  // namespace runtime
