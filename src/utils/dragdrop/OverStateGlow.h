#pragma once

#include "runtime/display/Filters.h"

namespace utils {

// The glows of the drag-and-drop kits: items light white, targets and
// selected sources red (the glow's defaults: full alpha, blur 6 by 6,
// strength 2, one pass).
struct OverStateGlow {
    static runtime::GlowFilter item() {
        runtime::GlowFilter glow;
        glow.color = 0xFFFFFF;
        return glow;
    }
    static runtime::GlowFilter target() { return runtime::GlowFilter{}; }
};

}  // namespace utils
