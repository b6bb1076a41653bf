#pragma once

#include <optional>
#include <string>

#include "app/view/scroller_game/physics_utils/Entity.h"
#include "runtime/display/DisplayObject.h"

namespace app {

// An entity that can keep a focus object in the middle of the stage. It
// starts nothing unless `scrolling` is on when it is created; the games
// move their levels with a camera instead.
class Scroller : public Entity {
public:
    using Ease = double (*)(double t, double b, double c, double d);

    Scroller() { setClassName("Scroller"); }

    std::string focusOn;  // a path for Util::getDisplayObjectByPath, from this clip
    bool scrolling = false;
    runtime::DisplayObject* focus = nullptr;
    std::optional<runtime::Point> localPos;  // the point of `focus` to centre, in its coordinates
    double rot = 0;
    runtime::Point pos;
    std::optional<runtime::Point> shake;

    // Places the clip so the focus point (or `pos`) lands on the stage's
    // centre, turned by scrollRotation(), easing while a focus tween runs.
    void updateScroll(runtime::Event&);
    virtual double scrollRotation() const { return rot; }
    // Eases position and rotation from where they are over `frames` frames.
    void startFocusTween(int frames = 30, Ease ease = nullptr);

protected:
    void create() override;

private:
    runtime::Point focusPoint() const;

    Ease ease_ = nullptr;
    int tweenFrame_ = 0;
    int tweenFrames_ = 0;
    runtime::Point startPos_;
    double startRot_ = 0;
};

}  // namespace app
