#pragma once

#include "app/utils/particles/CustomImagesEmitter.h"

namespace app {

// The base burst (the petals of a bloom) with, on top: a blast of 3, a further
// start offset from a disc of radius 30, velocities of 90 to 150 points a
// second and a lifetime of 3 s (these two replace the base's), and its own
// ageing, moving, acceleration (0, 130), drag 0.3 and turning.
class FlowerParticlesEmitter : public CustomImagesEmitter {
public:
    FlowerParticlesEmitter();
};

}  // namespace app
