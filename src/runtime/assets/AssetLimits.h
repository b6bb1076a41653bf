#pragma once

#include <cstdint>

namespace runtime {

// The bounds of the asset format. The validator checks them, so the build
// check and the loader both refuse data that would ask for absurd memory
// before anything is built from it.
struct AssetLimits {
    // Frames of one clip: ten minutes at 25 frames a second.
    static constexpr int MAX_FRAMES = 15000;
    // Width and height of a bitmap, in points.
    static constexpr int MAX_BITMAP_SIDE = 4096;
    // Length of one sound: ten minutes.
    static constexpr double MAX_SOUND_MS = 10 * 60 * 1000;
    // Depth of nested elements in one file.
    static constexpr int MAX_DEPTH = 32;
    // The largest sound seed (every whole number up to it is exact in a double).
    static constexpr double MAX_SEED = 9007199254740992.0;
};

}  // namespace runtime
