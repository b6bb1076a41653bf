#pragma once

#include <functional>

#include "runtime/core/Signal.h"

namespace runtime {
class InteractiveObject;
}

namespace utils {

// Hears the pointer coming over and leaving one object, and the object
// taking and losing keyboard focus, and hands each on as on/off. The object
// must outlive the listener's attachment (the owner is usually the object).
class HoverFocusListener {
public:
    using Handler = std::function<void(bool on)>;

    void attach(runtime::InteractiveObject& object, Handler onHover, Handler onFocus);
    void detach();

private:
    runtime::InteractiveObject* object_ = nullptr;
    runtime::ListenerKey keys_[4];
};

}  // namespace utils
