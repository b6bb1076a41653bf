#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Timeline.h"
#include "runtime/particles/Emitter.h"
#include "runtime/particles/SharedImages.h"

namespace app {

// The preset of the small bursts: a blast of 7 from a disc of radius 10,
// thrown out at 10 to 70 points a second, living 1 s, eased out of sight
// (quadratic ease-in), fading, pulled by (20, 20), dragged by 0.5 and
// turned to where they fly. The images come from `setParticleSkins`; until
// it is first given, bursts draw nothing. Subclasses build this preset
// first, then their own on top of it (the base's initialisers and actions
// stay, see runtime::particles::Action).
//
// Make it with std::make_shared; add it to a renderer, move it to the burst
// centre and start it for each burst.
class CustomImagesEmitter : public runtime::particles::Emitter {
public:
    using ImageClass = runtime::ChildFactory;
    static constexpr int IMAGE_POOL_SIZE = 20;

    CustomImagesEmitter();

    // Replaces the image set by 20 new instances of the first class given
    // (the others are not used); particles already flying keep theirs.
    virtual void setParticleSkins(const std::vector<ImageClass>& classes);
    // Kills every particle and drops the image set.
    virtual void destroy();

protected:
    // Installs a pool of images in place of the current set.
    void installImages(std::vector<std::shared_ptr<runtime::DisplayObject>> images);
    // Installs 20 images, each of a class drawn at random from `classes`.
    void installImagesOfRandomClasses(const std::vector<ImageClass>& classes);

    std::shared_ptr<runtime::particles::SharedImages> sharedImagesInitializer;
};

}  // namespace app
