#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/shell/InputEvent.h"

namespace runtime {

// A timed script of input for the headless runner, one command a line:
//
//   wait N              let N frames pass
//   tap X Y             the mouse clicks at X, Y (device pixels)
//   down X Y / move X Y / up X Y        the left mouse button alone
//   touch ID down|move|up X Y           one finger (ID is any whole number)
//   key CODE            key down and up; keydown CODE / keyup CODE alone
//   shot PATH           write the current frame's picture to PATH (PNG)
//   expect-scene ID     fail unless the scene ID is showing in the current
//                       frame (at any depth of the scene tree)
//
// The frames are numbered from 0, and `wait` alone moves to a later one.
// Each command belongs to the current frame: its input is delivered at the
// start of that frame, then the frame runs, then its picture is shot and its
// scene checked. So a shot or check is taken after its frame's input:
// `tap 10 10` then `shot a.png` shows the tap's effect as far as one frame
// got. Input written after a shot or check of the same frame is refused,
// since the shot would already show it (`wait 1` first).
//
// The mouse and the fingers reach the application as the desktop's do
// (PointerTouchBridge): the left button also drives one touch point with a
// fresh id each press, and the first finger down also drives the pointer.
// Blank lines and lines starting with '#' are skipped.
class InputScript {
public:
    struct Step {
        int frame = 0;  // the frame, from 0, whose input this is
        std::vector<InputEvent> events;
        std::string shotPath;
        std::string expectScene;
    };

    // Throws std::invalid_argument naming the line for a command it cannot read.
    static InputScript parse(std::string_view text);

    const std::vector<Step>& steps() const { return steps_; }
    // The frame after the last one the script speaks of.
    int length() const { return length_; }

private:
    std::vector<Step> steps_;
    int length_ = 0;
};

}  // namespace runtime
