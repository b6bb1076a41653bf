#pragma once

#include "app/utils/particles/CustomImagesEmitter.h"

namespace app {

// The base burst (the sparkle of a shelf item taken) with, on top: a blast of
// 10, a further start offset from a disc of radius 30, velocities of 90 to 150
// points a second and a lifetime of 2 s (these two replace the base's), and
// its own ageing, moving, fading, acceleration (0, 270) and turning.
class ShelfItemSelectionEmitter : public CustomImagesEmitter {
public:
    ShelfItemSelectionEmitter();
};

}  // namespace app
