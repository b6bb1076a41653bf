#include "cranix/audio/PauseOnBehaviour.h"

#include <cstdint>

namespace cranix {

PauseOnBehaviour::PauseOnBehaviour(double delay, Callback callbackOnTrigger)
    : callbackOnTrigger(std::move(callbackOnTrigger)),
      timer_(std::make_unique<runtime::Timer>(static_cast<int64_t>(delay), 1)) {
    timer_->complete.add(this, &PauseOnBehaviour::onComplete);
}

PauseOnBehaviour::~PauseOnBehaviour() { destroy(); }

void PauseOnBehaviour::start() {
    if (destroyed_ || timer_->running()) return;
    timer_->reset();  // a completed one-shot counts from zero again
    timer_->start();
}

void PauseOnBehaviour::stop() { timer_->stop(); }

// The timer itself stays until the behaviour goes: destroy() may run inside
// its completion.
void PauseOnBehaviour::destroy() {
    destroyed_ = true;
    timer_->stop();
    timer_->complete.removeAll();
    callbackOnTrigger = nullptr;
}

void PauseOnBehaviour::onComplete() {
    Callback callback = callbackOnTrigger;  // the callback may destroy this behaviour
    if (callback) callback();
}

}  // namespace cranix
