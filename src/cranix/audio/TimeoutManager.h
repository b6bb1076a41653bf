#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Timer.h"
#include "runtime/events/EventDispatcher.h"

namespace cranix {

// The idle-prompt timer of a scene audio controller: a repeating timer whose
// every tick dispatches an "EV_TIMER" event (bubbling) from the manager.
//
// A running flag remembers whether the prompt is wanted, apart from whether
// the timer runs: pause() stops the timer and keeps the flag, unpause()
// starts it again only when the flag is set. restartTimer() leaves the flag
// alone, so after stop() it runs the timer with the flag clear, and a later
// pause and unpause leave it stopped.
class TimeoutManager : public runtime::EventDispatcher {
public:
    static inline const std::string EV_TIMER = "EV_TIMER";

    explicit TimeoutManager(double delay);
    ~TimeoutManager() override;

    // Sets the flag and starts the timer (the first tick one period later).
    void start();
    // Clears the flag and resets the timer.
    void stop();
    void pause();
    void unpause();
    // The next tick comes a full period from now.
    void restartTimer();
    void end();
    void destroy();

    // Replaces the timer by a stopped one of that period; set it while stopped.
    void setDelay(double delay);

    bool isRunning() const { return _isRunning; }
    bool timerRunning() const { return timer && timer->running(); }

protected:
    std::unique_ptr<runtime::Timer> timer;
    bool _isRunning = false;

private:
    void makeTimer(double delay);
    void onTick();

    runtime::ListenerKey tickKey_;
};

}  // namespace cranix
