#pragma once

#include <string>

#include "app/utils/ISelectable.h"

namespace app {

// A selectable of the tea-time shelf, which knows the ids of its neighbours.
class IBixnunaSelectable : public ISelectable {
public:
    // The neighbour id towards "north", "east", "south" or "west"; -1 for
    // any other direction.
    virtual int neighbourIDAt(const std::string& direction) const = 0;
};

}  // namespace app
