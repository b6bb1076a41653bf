#pragma once

#include <memory>
#include <vector>

#include "runtime/particles/Initializer.h"

namespace runtime {
class DisplayObject;
}

namespace runtime::particles {

// Gives the new particle one image of a pool, picked at random. Particles
// share the pool's objects: renderers draw one object as often as particles
// show it. An empty pool gives no image.
class SharedImages final : public Initializer {
public:
    explicit SharedImages(std::vector<std::shared_ptr<DisplayObject>> images) : images_(std::move(images)) {}
    void initialize(Particle& particle, IRandom& random) override;
    const std::vector<std::shared_ptr<DisplayObject>>& images() const { return images_; }

private:
    std::vector<std::shared_ptr<DisplayObject>> images_;
};

}  // namespace runtime::particles
