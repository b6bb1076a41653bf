#pragma once

#include <memory>

#include "runtime/geom/Geometry.h"

namespace runtime {
class DisplayObject;
}

namespace app {

// One place of the sandwich stack, in the stack surface's coordinates.
struct StackSlot {
    runtime::Point location;
    std::shared_ptr<runtime::DisplayObject> occupant;
};

}  // namespace app
