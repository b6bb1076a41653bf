#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/assets/SymbolData.h"

namespace runtime {

// Keyframe eases by name: "none" holds the keyframe until the next one,
// "linear", the short forms "in", "out", "inOut" (quadratic), and every
// ease of Easing by its name ("sineInOut", "backOut", "bounceOut", ...).
class EaseNames {
public:
    // Outer none for an unknown name; inner null for "none".
    static std::optional<EaseFunction> find(std::string_view name);
    static std::vector<std::string_view> names();
};

}  // namespace runtime
