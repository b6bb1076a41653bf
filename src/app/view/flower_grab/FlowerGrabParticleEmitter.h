#pragma once

#include "app/utils/particles/CustomImagesEmitter.h"

namespace app {

// The petals thrown where a flower is grabbed and where a thrown flower
// lands: the base burst with, on top, a blast of 10, a further start offset
// from a disc of radius 5, velocities of 30 to 80 points a second, a
// lifetime of 2 s, and its own ageing, moving, acceleration (0, 130), drag
// 0.3 and turning. Each of the 20 images comes from a class drawn at random.
class FlowerGrabParticleEmitter : public CustomImagesEmitter {
public:
    FlowerGrabParticleEmitter();

    void setParticleSkins(const std::vector<ImageClass>& classes) override;
};

}  // namespace app
