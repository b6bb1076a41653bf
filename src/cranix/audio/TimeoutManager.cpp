/*
 * Wraps a repeating timer: makeTimer() creates it and hooks onTick() to it, and onTick() passes
 * each tick on as an event. After destroy() the timer pointer is null, so the null checks let
 * start(), pause() and the others be called without touching a timer.
 */
#include "cranix/audio/TimeoutManager.h"

#include "runtime/events/Event.h"

namespace cranix {

TimeoutManager::TimeoutManager(double delay) { makeTimer(delay); }

TimeoutManager::~TimeoutManager() = default;

void TimeoutManager::makeTimer(double delay) {
    timer = std::make_unique<runtime::Timer>(static_cast<int64_t>(delay));
    tickKey_ = timer->tick.add(this, &TimeoutManager::onTick);
}

void TimeoutManager::onTick() {
    runtime::Event event(EV_TIMER, true);
    dispatchEvent(event);
}

void TimeoutManager::start() {
    _isRunning = true;
    if (timer) timer->start();
}

void TimeoutManager::stop() {
    _isRunning = false;
    if (timer) timer->reset();
}

void TimeoutManager::pause() {
    if (timer) timer->stop();
}

void TimeoutManager::unpause() {
    if (timer && _isRunning) timer->start();
}

void TimeoutManager::restartTimer() {
    if (!timer) return;
    timer->reset();
    timer->start();
}

void TimeoutManager::end() {
    stop();
    if (timer) timer->reset();
}

void TimeoutManager::destroy() {
    stop();
    if (!timer) return;
    timer->tick.remove(tickKey_);
    timer->reset();
    timer.reset();
}

void TimeoutManager::setDelay(double delay) {
    if (timer) timer->reset();
    // The new timer is not started here, but _isRunning keeps its value, so with the flag set the
    // next unpause() starts it.
    makeTimer(delay);
}

}  // namespace cranix
