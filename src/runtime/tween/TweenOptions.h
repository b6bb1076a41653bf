#pragma once

#include <functional>

#include "runtime/tween/BezierPath.h"
#include "runtime/tween/Easing.h"

namespace runtime {

// How a tween runs, besides its target, duration and goals.
struct TweenOptions {
    // Seconds before it starts; its start values are read when it starts.
    double delay = 0.0;
    // Quad out is the library's default ease.
    Ease ease = Easing::quadOut;
    // Further runs after the first; -1 runs for ever. With yoyo every other
    // run goes back to the start values.
    int repeat = 0;
    bool yoyo = false;
    // How the path points of the goals are read.
    BezierPath::Mode bezier = BezierPath::Mode::ControlPoints;

    // onStart when the delay is over, onUpdate after every change of the
    // values, onComplete once after the end values are set. A killed tween
    // calls nothing more.
    std::function<void()> onStart = nullptr;
    std::function<void()> onUpdate = nullptr;
    std::function<void()> onComplete = nullptr;
};

}  // namespace runtime
