/*
 * Moves and turns a clip so that a chosen point lands on the middle of the stage. create()
 * resolves the focus and, when scrolling is on, subscribes updateScroll to the stage's frame
 * event; each update then works out the goal afresh, so a running tween follows a moving focus.
 */
#include "app/view/scroller_game/physics_utils/Scroller.h"

#include "app/view/scroller_game/physics_utils/Util.h"
#include "runtime/display/Stage.h"

namespace app {

using runtime::Point;

void Scroller::create() {
    runtime::Stage* s = stage();
    if (s) pos = globalToLocal({s->stageWidth() / 2.0, s->stageHeight() / 2.0});
    rot = rotation();
    if (!focusOn.empty()) focus = Util::getDisplayObjectByPath(this, focusOn);
    // The very low priority lets listeners of higher priority on the stage's frame event run
    // first.
    if (scrolling && s) listenWhileVisible(*s, runtime::Event::ENTER_FRAME, &Scroller::updateScroll, false, -9999);
}

Point Scroller::focusPoint() const {
    if (!focus) return pos;
    return Util::localizePoint(*this, *focus, localPos.value_or(Point{}));
}

void Scroller::startFocusTween(int frames, Ease ease) {
    ease_ = ease ? ease : &Util::linearEase;
    tweenFrame_ = 0;
    tweenFrames_ = frames;
    startPos_ = {x(), y()};
    startRot_ = rotation();
}

void Scroller::updateScroll(runtime::Event&) {
    runtime::Stage* s = stage();
    if (!s || !parent()) return;
    double angle = scrollRotation();
    // Must precede the matrix() call below, which has to contain this turn. With the centre at
    // (400, 300) and a turned focus vector of (150, 50), the clip goes to (250, 250).
    setRotation(angle);
    Point centre = parent()->globalToLocal({s->stageWidth() / 2.0, s->stageHeight() / 2.0});
    Point turned = matrix().applyVector(focusPoint());
    Point goal = centre - turned;
    if (tweenFrame_ < tweenFrames_) {
        ++tweenFrame_;
        double target = Util::findBetterAngleTarget(startRot_, angle);
        setRotation(ease_(tweenFrame_, startRot_, target - startRot_, tweenFrames_));
        goal = {ease_(tweenFrame_, startPos_.x, goal.x - startPos_.x, tweenFrames_),
                ease_(tweenFrame_, startPos_.y, goal.y - startPos_.y, tweenFrames_)};
    }
    if (shake) {
        goal = goal + *shake;
        *shake = *shake * -0.5;
        if (shake->length() < 1) shake.reset();
    }
    setX(goal.x);
    setY(goal.y);
}

}  // namespace app
