#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/tween/Easing.h"
#include "runtime/tween/TweenChannel.h"
#include "runtime/tween/TweenOptions.h"
#include "runtime/tween/TweenTarget.h"

namespace runtime {

// One running tween or delayed call: its own elapsed time (which stops while
// it is paused), its properties and its callbacks. The Tweener owns it and
// moves it along the clock. An exception escaping a getter, setter or
// callback is caught here, traced, and stops this tween only.
class Tween {
public:
    // Runs once when the tween starts, after its start values are read.
    using StartHook = std::function<void(Tween&)>;

    Tween(TweenTarget target, std::vector<TweenChannel> channels, double seconds,
          TweenOptions options, int64_t nowMs);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    const TweenTarget& target() const { return target_; }
    bool isDelayedCall() const { return target_.empty(); }
    // Neither completed nor killed.
    bool live() const { return !killed_ && !completed_; }
    bool begun() const { return begun_; }
    bool paused() const { return paused_; }
    bool delayed() const { return delayMs_ > 0.0; }
    // No delay and no duration: the end values can be written at once.
    bool dueAtOnce() const { return !delayed() && durationMs_ == 0.0; }

    // Brings the tween to the clock time `nowMs`: starts it when its delay is
    // over, writes its values and calls its callbacks.
    void advance(int64_t nowMs, const StartHook& onBegin);
    // Starts the tween now: reads its start values (a tween without delay
    // starts from the values it finds when it is made). Its callbacks follow
    // on the next advance, never inside the call that made it.
    void beginNow(const StartHook& onBegin) { begin(onBegin); }
    // Starts the tween and writes its end values now, callbacks as above.
    void finishValuesNow(const StartHook& onBegin);

    void kill() { killed_ = true; }
    void pause(int64_t nowMs);
    void resume(int64_t nowMs);

    // Gives up the named properties to a newer tween of the same target.
    // Answers true when that leaves it with none.
    bool release(const std::vector<std::string>& names);
    std::vector<std::string> propertyNames() const;

private:
    void syncClock(int64_t nowMs);
    void begin(const StartHook& onBegin);
    void writeValues();
    bool reachedEnd() const;
    bool endsAtStart() const;
    void complete();
    // Runs `action` inside the exception boundary; a throw kills the tween.
    // Answers whether the tween is still live.
    bool attempt(const char* where, const std::function<void()>& action);
    bool notify(const std::function<void()>& callback, const char* where);

    TweenTarget target_;
    std::vector<TweenChannel> channels_;
    TweenOptions options_;
    double durationMs_;
    double delayMs_;
    int64_t elapsedMs_ = 0;
    int64_t lastMs_;
    bool paused_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool begun_ = false;
    bool startNotified_ = false;
    bool valuesFinal_ = false;
};

}  // namespace runtime
