/*
 * Turns a stream of random numbers into lists of input events, one list per frame. next() hands
 * out the front of pending_ and has start() queue a new action when nothing is left. start() picks
 * the kind of action, gets its points from pick() or anywhere(), and lets drag(), key() or wait()
 * build the frames. Pointer events pass through bridge_, which lives across actions. All choices
 * draw from the same generator, so adding, dropping or moving a draw changes everything that
 * follows for a given seed.
 */
#include "RandomInput.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

namespace randomrun {

namespace {

using runtime::InputEvent;
using runtime::Point;

// Listening to one of these makes an object a target; one that listens only to other types is
// passed over.
constexpr std::array POINTER_EVENTS = {runtime::MouseEvent::CLICK, runtime::MouseEvent::MOUSE_DOWN,
                                       runtime::MouseEvent::MOUSE_UP, runtime::TouchEvent::TOUCH_BEGIN,
                                       runtime::TouchEvent::TOUCH_MOVE};
// Space, Enter, Tab, the arrows, back (Escape on the desktop), Backspace,
// then a letter and a digit.
constexpr std::array KEYS = {32, 13, 9, 37, 38, 39, 40, 16777238, 27, 8, 65, 49};

bool takesPointer(const runtime::InteractiveObject& object) {
    if (!object.mouseEnabled()) return false;
    return std::any_of(POINTER_EVENTS.begin(), POINTER_EVENTS.end(),
                       [&](const char* type) { return object.hasEventListener(type); });
}

// Walks depth first, parents before children. An invisible object hides its whole subtree, while
// one that is off the stage or doesn't listen still has its children searched. The stage itself is
// never a target.
void collect(const runtime::DisplayObject& object, const runtime::Stage& stage, std::vector<Target>& out) {
    if (!object.visible()) return;
    const auto* interactive = dynamic_cast<const runtime::InteractiveObject*>(&object);
    if (interactive && interactive != &stage && takesPointer(*interactive)) {
        const auto bounds = object.getBounds(&stage);
        // Some part must overlap the stage. At x -30 a width of 40 qualifies, but a width of 30
        // only touches the edge and doesn't.
        const bool onStage = bounds.width > 0 && bounds.height > 0 && bounds.x + bounds.width > 0 &&
                             bounds.y + bounds.height > 0 && bounds.x < stage.stageWidth() &&
                             bounds.y < stage.stageHeight();
        if (onStage) out.push_back({bounds, object.name().empty() ? object.className() : object.name()});
    }
    const auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object);
    if (!container || !container->mouseChildren()) return;
    for (const auto& child : container->children()) collect(*child, stage, out);
}

// Rounded to whole pixels for the action text only; the events keep the full precision.
std::string at(Point p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", p.x, p.y);
    return text;
}

}  // namespace

std::vector<Target> pointerTargets(const runtime::Stage& stage) {
    std::vector<Target> targets;
    collect(stage, stage, targets);
    return targets;
}

std::vector<InputEvent> RandomInput::next(const runtime::Stage& stage) {
    if (pending_.empty()) start(stage);
    // An empty list is a valid result and means a frame without input.
    auto events = std::move(pending_.front());
    pending_.pop_front();
    return events;
}

// The generator, the action count and the finger numbers carry on, so the run continues with new
// actions and doesn't repeat itself.
void RandomInput::restart() {
    pending_.clear();
    bridge_ = {};
}

void RandomInput::start(const runtime::Stage& stage) {
    ++actions_;
    // The bands add up to 100: mouse tap 30, finger tap 15, two fingers 7, finger drag 10, mouse
    // drag 8, key 14, short wait 14, long wait 2.
    const int roll = between(0, 99);
    std::string what;
    if (roll < 30) {
        const auto p = pick(stage, what);
        action_ = "tap " + at(p) + what;
        // With no steps the whole tap, press and release, falls into a single frame.
        drag(MOUSE, p, p, 0, pending_);
    } else if (roll < 45) {
        const auto p = pick(stage, what);
        action_ = "finger tap " + at(p) + what;
        // Each touch gets a new number, counted up from 1, so it never equals MOUSE, which is -1.
        drag(nextFinger_++, p, p, 0, pending_);
    } else if (roll < 52) {
        // Two fingers: the second goes down a few frames after the first
        // and lifts before it.
        const auto a = pick(stage, what), b = anywhere(stage);
        action_ = "two fingers " + at(a) + what + " and " + at(b);
        Frames first, second;
        // The second finger gets at most steps - offset frames, so its last one comes before the
        // first finger's release in frame number steps. With steps 2 and offset 1 it has one
        // frame, placed in first[1], and the first finger lifts in first[2]. Fewer than 2 steps
        // could make the upper bound of its own step count negative.
        const int steps = between(2, 12), offset = between(0, 1);
        drag(nextFinger_++, a, anywhere(stage), steps, first);
        drag(nextFinger_++, b, anywhere(stage), between(0, steps - offset - 1), second);
        for (size_t i = 0; i < second.size(); ++i)
            for (auto& e : second[i]) first[offset + i].push_back(e);
        pending_ = std::move(first);
    } else if (roll < 62) {
        const auto from = pick(stage, what), to = anywhere(stage);
        action_ = "finger drag " + at(from) + what + " to " + at(to);
        drag(nextFinger_++, from, to, between(1, 20), pending_);
    } else if (roll < 70) {
        const auto from = pick(stage, what), to = anywhere(stage);
        action_ = "mouse drag " + at(from) + what + " to " + at(to);
        drag(MOUSE, from, to, between(1, 20), pending_);
    } else if (roll < 84) {
        key(KEYS[between(0, KEYS.size() - 1)]);
    } else if (roll < 98) {
        wait(between(1, 5));
    } else {
        wait(between(25, 125));
    }
    // next() reads the front of the queue straight after this, which is undefined for an empty
    // deque, so at least one frame must be there.
    if (pending_.empty()) pending_.emplace_back();
}

Point RandomInput::pick(const runtime::Stage& stage, std::string& what) {
    const auto targets = pointerTargets(stage);
    // With no targets the test stops early and draws no number. Otherwise 15 in 100 picks ignore
    // the targets.
    if (targets.empty() || unit() < 0.15) {
        what.clear();
        return anywhere(stage);
    }
    const auto& target = targets[between(0, static_cast<int>(targets.size()) - 1)];
    what = " on " + target.name;
    const auto& r = target.bounds;
    // Keeps to the middle 80 percent of the bounds: for x 20 and width 100 the point lies between
    // 30 and 110.
    return {r.x + r.width * (0.1 + 0.8 * unit()), r.y + r.height * (0.1 + 0.8 * unit())};
}

Point RandomInput::anywhere(const runtime::Stage& stage) {
    // Braces evaluate from left to right, so x always takes its number before y.
    return {unit() * stage.stageWidth(), unit() * stage.stageHeight()};
}

// Appends steps + 1 frames: the press in the first, one move in each later one, and the release
// together with the last move. From x 0 to 100 in 4 steps the moves go to 25, 50, 75 and 100. With
// 0 steps the loop, and so the division, is skipped.
void RandomInput::drag(int64_t finger, Point from, Point to, int steps, Frames& out) {
    std::vector<InputEvent> frame;
    // A mouse has a position before it is pressed, so it is first moved to the spot; a finger
    // simply lands there.
    if (finger == MOUSE) emit(finger, Phase::Move, from, frame);
    emit(finger, Phase::Down, from, frame);
    for (int i = 1; i <= steps; ++i) {
        out.push_back(std::move(frame));
        // A moved-from vector has unspecified contents, so it is cleared before it is filled
        // again.
        frame.clear();
        const double t = static_cast<double>(i) / steps;
        emit(finger, Phase::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, frame);
    }
    emit(finger, Phase::Up, to, frame);
    out.push_back(std::move(frame));
}

void RandomInput::emit(int64_t finger, Phase phase, Point p, std::vector<InputEvent>& out) {
    if (finger == MOUSE)
        bridge_.mouse(phase, p.x, p.y, out);
    else
        bridge_.finger(finger, phase, p.x, p.y, out);
}

void RandomInput::key(int code) {
    action_ = "key " + std::to_string(code);
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.keyCode = code;
    if (code >= 32 && code < 127) down.charCode = static_cast<uint32_t>(code);
    // Copied so that press and release carry the same codes; both go into one frame.
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    pending_.push_back({down, up});
}

void RandomInput::wait(int frames) {
    action_ = "wait " + std::to_string(frames);
    // Each empty list makes next() return no input for one frame.
    for (int i = 0; i < frames; ++i) pending_.emplace_back();
}

}  // namespace randomrun
