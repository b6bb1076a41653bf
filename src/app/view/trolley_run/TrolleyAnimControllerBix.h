#pragma once

#include <string>

#include "app/utils/AnimController.h"

namespace app {

// Bix's animations in the trolley. Showing a pickup plays his
// "collect_item" once and holds the item up: the child "marker" of the
// animation shown stops at the frame labelled by the item's kind.
class TrolleyAnimControllerBix : public AnimController {
public:
    static constexpr const char* MARKER = "marker";

    using AnimController::AnimController;

    // Throws std::runtime_error when the animation has no "marker" or the
    // marker no frame of that kind.
    void doItemCollection(const std::string& kind, Callback onComplete);
};

}  // namespace app
