#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/shell/InputEvent.h"

namespace runtime {

// A timed script of input for the headless runner, one command a line:
//
//   wait N              let N frames pass
//   tap X Y             pointer down and up at X, Y (device pixels)
//   down X Y / move X Y / up X Y        the pointer alone
//   touch ID down|move|up X Y           one finger (ID is any whole number)
//   key CODE            key down and up; keydown CODE / keyup CODE alone
//   shot PATH           write the next drawn frame to PATH (PNG)
//
// Blank lines and lines starting with '#' are skipped. Everything a command
// sends goes into the frame it is read in.
class InputScript {
public:
    struct Step {
        int frame = 0;  // the frame, from 0, whose input this is
        std::vector<InputEvent> events;
        std::string shotPath;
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
