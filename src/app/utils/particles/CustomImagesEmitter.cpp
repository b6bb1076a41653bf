/*
 * Sets up a blast of image particles and looks after the pool they draw from. The two skin methods
 * only fill a vector; `installImages` wraps it in the one `SharedImages` initialiser the emitter
 * holds, and `destroy` takes that away again.
 */
#include "app/utils/particles/CustomImagesEmitter.h"

#include "app/utils/particles/BurstPreset.h"
#include "runtime/particles/Blast.h"
#include "utils/collections/ArrayUtils.h"

namespace app {

CustomImagesEmitter::CustomImagesEmitter() {
    setCounter(std::make_shared<runtime::particles::Blast>(7));
    BurstPreset{.offsetRadius = 10, .innerSpeed = 10, .outerSpeed = 70, .lifetime = 1}.addInitializers(*this);
    BurstPreset::Actions{.fades = true, .accelerationX = 20, .accelerationY = 20, .drag = 0.5}.addTo(*this);
}

void CustomImagesEmitter::setParticleSkins(const std::vector<ImageClass>& classes) {
    std::vector<std::shared_ptr<runtime::DisplayObject>> images;
    if (!classes.empty() && classes.front())
        for (int i = 0; i < IMAGE_POOL_SIZE; ++i) images.push_back(classes.front()());
    installImages(std::move(images));
}

void CustomImagesEmitter::installImagesOfRandomClasses(const std::vector<ImageClass>& classes) {
    std::vector<std::shared_ptr<runtime::DisplayObject>> images;
    // With no classes the pool stays empty and still replaces the old one. An empty factory drawn
    // at random is skipped, so the pool can hold fewer than 20 images.
    if (!classes.empty())
        for (int i = 0; i < IMAGE_POOL_SIZE; ++i)
            if (auto make = utils::ArrayUtils::getRandomElement(classes); make && *make) images.push_back((*make)());
    installImages(std::move(images));
}

void CustomImagesEmitter::installImages(std::vector<std::shared_ptr<runtime::DisplayObject>> images) {
    // Must come before the next line, which overwrites the pointer needed to remove the old
    // initialiser.
    if (sharedImagesInitializer) removeInitializer(sharedImagesInitializer.get());
    sharedImagesInitializer = std::make_shared<runtime::particles::SharedImages>(std::move(images));
    addInitializer(sharedImagesInitializer);
}

void CustomImagesEmitter::destroy() {
    killAllParticles();
    if (sharedImagesInitializer) removeInitializer(sharedImagesInitializer.get());
    sharedImagesInitializer.reset();
}

}  // namespace app
