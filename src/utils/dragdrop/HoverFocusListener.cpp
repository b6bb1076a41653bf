/*
 * Subscribes two handlers to four events of one object and keeps each listener key, so that
 * detach() removes exactly those listeners. Attaching again first drops the earlier subscriptions.
 */
#include "utils/dragdrop/HoverFocusListener.h"

#include "runtime/display/InteractiveObject.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/MouseEvent.h"

namespace utils {

namespace {
// The order matters: attach() takes the first two as hover and the last two as focus, with even
// places meaning on and odd ones off.
const char* const kTypes[4] = {runtime::MouseEvent::MOUSE_OVER, runtime::MouseEvent::MOUSE_OUT,
                               runtime::FocusEvent::FOCUS_IN, runtime::FocusEvent::FOCUS_OUT};
}

void HoverFocusListener::attach(runtime::InteractiveObject& object, Handler onHover, Handler onFocus) {
    detach();
    object_ = &object;
    for (int i = 0; i < 4; ++i) {
        const Handler& handler = i < 2 ? onHover : onFocus;
        const bool on = i % 2 == 0;
        // The handler is captured by copy, since the parameters are gone when events arrive.
        keys_[i] = object.addEventListener(kTypes[i], [handler, on](runtime::Event&) { handler(on); });
    }
}

void HoverFocusListener::detach() {
    if (!object_) return;
    for (int i = 0; i < 4; ++i) object_->removeEventListener(kTypes[i], keys_[i]);
    object_ = nullptr;
}

}  // namespace utils
