#pragma once

#include <cstdint>
#include <vector>

#include "runtime/shell/InputEvent.h"
#include "runtime/shell/TouchTracker.h"

namespace runtime {

// Makes the mouse and the fingers symmetric, so a gesture reaches the stage
// as both pointer and touch events whichever of them made it:
//   - the left mouse button drives the pointer and, from press to release,
//     one touch point with a fresh id each press (never reused, as a
//     finger's);
//   - each finger drives a touch point, and the primary one the pointer.
// Each gesture comes out once: a touch made from the mouse never drives the
// pointer again, and pointer events made from a finger never become touches.
// Listeners should hear either the pointer or the touch events of a gesture,
// not both, or they act twice.
class PointerTouchBridge {
public:
    enum class Phase { Down, Move, Up };

    // The left button (Down, Up) or the mouse moving (Move), in device pixels.
    void mouse(Phase phase, double x, double y, std::vector<InputEvent>& out);
    // A finger of the device's own id; moves and lifts of unknown fingers
    // are dropped.
    void finger(int64_t fingerId, Phase phase, double x, double y, std::vector<InputEvent>& out);

private:
    TouchTracker touches_;
};

}  // namespace runtime
