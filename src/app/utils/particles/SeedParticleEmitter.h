#pragma once

#include "app/utils/particles/CustomImagesEmitter.h"

namespace app {

// The base burst (the sparkle of a seed taken) with, on top: a blast of 10, a
// further start offset from a disc of radius 10, velocities of 20 to 150
// points a second and a lifetime of 1.5 s (these two replace the base's), and
// its own ageing, moving, fading, acceleration (0, 200) and turning.
class SeedParticleEmitter : public CustomImagesEmitter {
public:
    SeedParticleEmitter();
};

}  // namespace app
