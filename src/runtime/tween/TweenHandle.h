#pragma once

#include <memory>

namespace runtime {

class Tween;

// What the starter of a tween keeps to stop or pause it later. It does not
// keep the tween alive: once the tween completed, was killed or its engine
// went away, the handle is inactive and its operations do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    // True while the tween waits for its delay, runs or is paused.
    bool active() const;
    bool paused() const;
    void kill();
    void pause();
    void resume();

private:
    std::shared_ptr<Tween> live() const;

    std::weak_ptr<Tween> tween_;
};

}  // namespace runtime
