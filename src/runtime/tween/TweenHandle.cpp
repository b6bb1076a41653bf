/*
 * Each operation first turns the weak reference into a shared one through live(), which holds the
 * tween during the call and answers null once it has ended; pausing and resuming also pass on the
 * current context's clock time.
 */
#include "runtime/tween/TweenHandle.h"

#include "runtime/core/Context.h"
#include "runtime/tween/Tween.h"

namespace runtime {

std::shared_ptr<Tween> TweenHandle::live() const {
    auto tween = tween_.lock();
    return tween && tween->live() ? tween : nullptr;
}

bool TweenHandle::active() const { return live() != nullptr; }

bool TweenHandle::paused() const {
    const auto tween = live();
    return tween && tween->paused();
}

void TweenHandle::kill() {
    if (const auto tween = live()) tween->kill();
}

void TweenHandle::pause() {
    if (const auto tween = live()) tween->pause(Context::current().clock().nowMs());
}

void TweenHandle::resume() {
    if (const auto tween = live()) tween->resume(Context::current().clock().nowMs());
}

}  // namespace runtime
