#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Scheduler.h"

namespace runtime {
class MovieClip;
}

namespace app {

// One ambient clip of a game skin. Its instance name "<name>_<delay>_<interval>"
// gives the first delay and the rest between cycles in milliseconds (the
// leading digits of each part; missing or non-numeric parts read as 0).
// The clip's timeline never plays by itself: it stands on frame 1 until a
// timer ends, then each update shows the next frame; on the last frame it
// goes back to frame 1 and rests for the interval. Timers run on the clock
// whether or not updates come. Hold it by std::shared_ptr.
class UpdatebleIncidental : public std::enable_shared_from_this<UpdatebleIncidental> {
public:
    static constexpr int STATE_WAITING = 0;
    static constexpr int STATE_PLAYING = 1;

    // The first delay's timer starts here.
    static std::shared_ptr<UpdatebleIncidental> create(std::shared_ptr<runtime::MovieClip> clip);
    ~UpdatebleIncidental();

    void update();
    // Cancels the pending timer.
    void destroy();

    int state() const { return _state; }
    int64_t interval() const { return interval_; }
    int64_t firstDelay() const { return firstDelay_; }
    const std::shared_ptr<runtime::MovieClip>& skin() const { return skin_; }

    // The number at `part` (from 0) of a "_"-separated instance name.
    static int64_t namePart(const std::string& name, int part);

private:
    explicit UpdatebleIncidental(std::shared_ptr<runtime::MovieClip> clip);
    void startTimer(int64_t delayMs);
    void cancelTimer();
    void enterPlaying();
    void enterWaiting();

    std::shared_ptr<runtime::MovieClip> skin_;
    runtime::Scheduler::EntryId timeoutID = 0;
    bool timerPending_ = false;
    int _state = STATE_WAITING;
    int64_t firstDelay_ = 0;
    int64_t interval_ = 0;
};

}  // namespace app
