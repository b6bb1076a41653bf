#pragma once

#include <memory>
#include <string>

#include "cranix/scene/BasicTransitionEffector2D.h"

namespace runtime {
class DisplayObject;
}

namespace app {

// Fades a scene's view in or out over `speed` seconds on the tween engine,
// with its default easing; the tween's completion ends the change. The scene
// manager shows both views for the whole fade (there is no midpoint): a fade
// in turns the incoming view opaque over the outgoing one, a fade out turns
// the outgoing view transparent.
//
// Without a source scene the base start ends the change at once; a fade in
// still runs its tween, whose completion ends the already ended change once
// more (a second COMPLETE without scenes, nothing called back).
class FadeTransitionEffector : public cranix::BasicTransitionEffector2D {
public:
    static constexpr unsigned DIRECTION_IN = 0;
    static constexpr unsigned DIRECTION_OUT = 1;

    explicit FadeTransitionEffector(unsigned direction, double speed = 1, std::string soundRef = {});

    // Does nothing: the tween alone times the fade.
    void step() override;
    // Stops the tweens of the faded view and drops it.
    void destroy() override;

    unsigned direction() const { return direction_; }
    double speed() const { return speed_; }

protected:
    void beginTransition() override;

    unsigned direction_;
    double speed_;
    double targetAlpha_ = 1;
    std::shared_ptr<runtime::DisplayObject> tweenTarget_;
};

}  // namespace app
