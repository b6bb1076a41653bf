#pragma once

#include "runtime/display/BlendMode.h"

#include <optional>
#include <string_view>

namespace runtime {

// The text names of blend modes: "normal", "layer", "multiply", "screen",
// "lighten", "darken", "difference", "add", "subtract", "invert", "overlay",
// "hardlight", "erase", "alpha".
struct BlendName {
    static std::optional<BlendMode> parse(std::string_view name);
    static std::string_view of(BlendMode blend);
};

}  // namespace runtime
