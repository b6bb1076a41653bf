#pragma once

#include "app/utils/particles/CustomImagesEmitter.h"

namespace app {

// The leaves thrown where Bix swings off the left edge: the petals' burst
// (FlowerGrabParticleEmitter) flying faster, 130 to 300 points a second,
// living 3.5 s and dragged by 1.8.
class FlowerGrabLeafEmitter : public CustomImagesEmitter {
public:
    FlowerGrabLeafEmitter();

    void setParticleSkins(const std::vector<ImageClass>& classes) override;
};

}  // namespace app
