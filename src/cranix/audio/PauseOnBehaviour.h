#pragma once

#include <functional>
#include <memory>

#include "runtime/core/Timer.h"

namespace cranix {

// A one-shot timer that calls its callback when it completes.
class PauseOnBehaviour {
public:
    using Callback = std::function<void()>;

    PauseOnBehaviour(double delay, Callback callbackOnTrigger);
    ~PauseOnBehaviour();
    PauseOnBehaviour(const PauseOnBehaviour&) = delete;
    PauseOnBehaviour& operator=(const PauseOnBehaviour&) = delete;

    // A start while it runs changes nothing.
    void start();
    void stop();
    bool running() const { return timer_->running(); }
    void setCallbackOnTrigger(Callback fn) { callbackOnTrigger = std::move(fn); }
    void destroy();

protected:
    Callback callbackOnTrigger;

private:
    void onComplete();

    std::unique_ptr<runtime::Timer> timer_;
    bool destroyed_ = false;
};

}  // namespace cranix
