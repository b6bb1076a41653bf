#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenChannel.h"
#include "runtime/tween/TweenGoal.h"
#include "runtime/tween/TweenHandle.h"
#include "runtime/tween/TweenOptions.h"
#include "runtime/tween/TweenTarget.h"

namespace runtime {

// The tween engine: starts tweens and delayed calls and moves them along the
// runtime clock when the main loop calls step(), once per frame. There is one
// current engine; tests and the headless runner install their own with
// TweenerScope.
//
// Tweens run in the order they were made. A tween that starts takes its
// properties over from the older running tweens of the same target (a tween
// left with none is killed). step() works on a snapshot: tweens made during
// it first move on the next step, killed ones are skipped, and each tween's
// target is kept alive while its tween runs. A target that is gone ends its
// tweens without callbacks.
class Tweener {
public:
    Tweener() = default;
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    static Tweener& current();
    // Installs `tweener` as current and returns the previous one (null means
    // the process-wide default engine).
    static Tweener* install(Tweener* tweener);

    // Tweens properties of `target` to their goals over `seconds`:
    // to(view, 0.5, {{tweenAlpha, 1.0}}, {.onComplete = done}).
    // Without a delay the tween starts now, from the values it finds; without
    // delay and duration it also writes its end values at once. Callbacks
    // run only inside step(). Throws std::invalid_argument for a null target.
    template <class T>
    TweenHandle to(const std::shared_ptr<T>& target, double seconds,
                   std::vector<TweenGoal<T>> goals, TweenOptions options = {});

    // Calls `callback` once, `seconds` from now (at the earliest on the next
    // step). Pausing, resuming and killing all reach delayed calls too.
    TweenHandle delayedCall(double seconds, std::function<void()> callback);

    void step();

    template <class T>
    void killTweensOf(const std::shared_ptr<T>& target) {
        killTweensOfKey(TweenTarget::keyOf(target.get()));
    }
    template <class T>
    void killTweensOf(const T* target) {
        killTweensOfKey(TweenTarget::keyOf(target));
    }
    template <class T>
    bool isTweening(const std::shared_ptr<T>& target) const {
        return isTweeningKey(TweenTarget::keyOf(target.get()));
    }

    // Kills every tween and delayed call; values stay where they are.
    void killAll();
    // Kills every tween but leaves the delayed calls.
    void killAllTweens();
    // Pauses, then resumes, every tween and delayed call there is now;
    // those made later are not paused.
    void pauseAll();
    void resumeAll();

    // Tweens and delayed calls not yet completed or killed.
    size_t activeCount() const;

private:
    TweenHandle add(TweenTarget target, std::vector<TweenChannel> channels, double seconds,
                    TweenOptions options);
    void killTweensOfKey(const void* key);
    bool isTweeningKey(const void* key) const;
    void killWhere(const std::function<bool(const Tween&)>& match);
    void takeOver(const Tween& starting);
    void removeEnded();
    static int64_t nowMs();

    std::vector<std::shared_ptr<Tween>> tweens_;
    bool stepping_ = false;
};

template <class T>
TweenHandle Tweener::to(const std::shared_ptr<T>& target, double seconds,
                        std::vector<TweenGoal<T>> goals, TweenOptions options) {
    if (!target) throw std::invalid_argument("Tween of a null target");
    // Only called while the engine holds the target alive.
    T* object = target.get();
    std::vector<TweenChannel> channels;
    channels.reserve(goals.size());
    for (auto& goal : goals) {
        TweenChannel channel;
        channel.name = std::move(goal.property.name);
        channel.get = [object, get = std::move(goal.property.get)] { return get(*object); };
        channel.set = [object, set = std::move(goal.property.set)](double value) {
            set(*object, value);
        };
        channel.end = goal.end;
        channel.points = std::move(goal.path);
        channels.push_back(std::move(channel));
    }
    return add(TweenTarget::of(target), std::move(channels), seconds, std::move(options));
}

}  // namespace runtime
