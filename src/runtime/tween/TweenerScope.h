#pragma once

#include "runtime/tween/Tweener.h"

namespace runtime {

// A fresh tween engine, current for as long as it lives (tests, the
// headless runner). Its tweens end with it.
class TweenerScope {
public:
    TweenerScope() : previous_(Tweener::install(&tweener_)) {}
    ~TweenerScope() { Tweener::install(previous_); }
    TweenerScope(const TweenerScope&) = delete;
    TweenerScope& operator=(const TweenerScope&) = delete;

    Tweener& tweener() { return tweener_; }

private:
    Tweener tweener_;
    Tweener* previous_;
};

}  // namespace runtime
