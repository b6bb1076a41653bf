#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/tween/BezierPath.h"

namespace runtime {

// One property of a running tween, bound to its target.
struct TweenChannel {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
    double end = 0.0;
    std::vector<double> points;
    // Built when the tween starts, from the value read then.
    double start = 0.0;
    BezierPath path;
    // Taken over by a newer tween of the same target: no longer written.
    bool released = false;
};

}  // namespace runtime
