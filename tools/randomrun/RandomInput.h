#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "runtime/geom/Geometry.h"
#include "runtime/shell/InputEvent.h"
#include "runtime/shell/PointerTouchBridge.h"

namespace runtime {
class DisplayObject;
class Stage;
}  // namespace runtime

namespace randomrun {

// Makes up seeded random input, one action at a time: taps of the mouse or a
// finger, two-finger touches, finger and mouse drags, keys, short and long
// waits. Actions that take several frames play out before the next starts.
// Targets come from the stage as it is when the action starts: the bounds of
// what is visible, enabled and listens to the pointer, and now and then any
// point of the stage. One seed gives one run.
class RandomInput {
public:
    explicit RandomInput(uint64_t seed) : random_(seed) {}

    // This frame's input. Starts a new action when the last one is done.
    std::vector<runtime::InputEvent> next(const runtime::Stage& stage);
    // Forgets the action under way and the fingers that are down (the
    // application started again).
    void restart();

    uint64_t actions() const { return actions_; }
    // What the action under way is, as one line ("tap 120 340 on ...").
    const std::string& action() const { return action_; }

private:
    using Phase = runtime::PointerTouchBridge::Phase;
    using Frames = std::deque<std::vector<runtime::InputEvent>>;

    void start(const runtime::Stage& stage);
    runtime::Point pick(const runtime::Stage& stage, std::string& what);
    runtime::Point anywhere(const runtime::Stage& stage);
    // Frames of a finger (or the mouse, for MOUSE) moving from `from` to `to`.
    void drag(int64_t finger, runtime::Point from, runtime::Point to, int steps, Frames& out);
    void key(int code);
    void wait(int frames);
    void emit(int64_t finger, Phase phase, runtime::Point at, std::vector<runtime::InputEvent>& out);
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }

    static constexpr int64_t MOUSE = -1;

    std::mt19937_64 random_;
    runtime::PointerTouchBridge bridge_;
    Frames pending_;
    std::string action_;
    uint64_t actions_ = 0;
    int64_t nextFinger_ = 1;
};

struct Target {
    runtime::Rectangle bounds;  // in stage pixels
    std::string name;
};
// Every visible object that is enabled and listens to the pointer or
// touches, in tree order, with its bounds on the stage.
std::vector<Target> pointerTargets(const runtime::Stage& stage);

}  // namespace randomrun
