#pragma once

#include <optional>
#include <string>

#include "runtime/core/Signal.h"
#include "runtime/xml/XmlElement.h"

namespace cranix {

// A notifier of one navigation element.
class NavigationSignal : public runtime::Signal<const runtime::XmlElement&> {
public:
    // A new `navigation` element with `signal` and `id` (an absent id written
    // "null") and, when modal, modal="true".
    static runtime::XmlElement make(const std::string& signal, const std::optional<std::string>& id = std::nullopt,
                                    bool modal = false);
};

}  // namespace cranix
