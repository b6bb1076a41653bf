#include "runtime/shell/PointerTouchBridge.h"

#include <optional>

namespace runtime {

namespace {

using Kind = InputEvent::Kind;
using Phase = PointerTouchBridge::Phase;

Kind pointerKind(Phase phase) {
    return phase == Phase::Down ? Kind::PointerDown : phase == Phase::Up ? Kind::PointerUp : Kind::PointerMove;
}

Kind touchKind(Phase phase) {
    return phase == Phase::Down ? Kind::TouchBegin : phase == Phase::Up ? Kind::TouchEnd : Kind::TouchMove;
}

InputEvent at(Kind kind, double x, double y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

// The touch point a phase of one finger belongs to, beginning or ending it.
std::optional<TouchTracker::Touch> touchFor(TouchTracker& touches, int64_t fingerId, Phase phase) {
    switch (phase) {
        case Phase::Down: return touches.begin(fingerId);
        case Phase::Up: return touches.end(fingerId);
        case Phase::Move: return touches.find(fingerId);
    }
    return std::nullopt;
}

InputEvent touchEvent(Phase phase, const TouchTracker::Touch& touch, double x, double y) {
    InputEvent e = at(touchKind(phase), x, y);
    e.touchId = touch.id;
    e.primary = touch.primary;
    return e;
}

}  // namespace

void PointerTouchBridge::mouse(Phase phase, double x, double y, std::vector<InputEvent>& out) {
    // A release that never came (the window lost the mouse) ends the old
    // touch point, so that this press gets a fresh one.
    if (phase == Phase::Down)
        if (auto stale = touches_.end(TouchTracker::MOUSE)) out.push_back(touchEvent(Phase::Up, *stale, x, y));
    out.push_back(at(pointerKind(phase), x, y));
    if (auto touch = touchFor(touches_, TouchTracker::MOUSE, phase)) out.push_back(touchEvent(phase, *touch, x, y));
}

void PointerTouchBridge::finger(int64_t fingerId, Phase phase, double x, double y, std::vector<InputEvent>& out) {
    auto touch = touchFor(touches_, fingerId, phase);
    if (!touch) return;
    out.push_back(touchEvent(phase, *touch, x, y));
    if (touch->primary) out.push_back(at(pointerKind(phase), x, y));
}

}  // namespace runtime
