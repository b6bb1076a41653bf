/*
 * Configures a whole emitter in its constructor: counter, images, start position, velocity and
 * lifetime, then the shared actions with fading, drag and an acceleration along y. The
 * initializers are added directly because the start position comes from a rectangle, while
 * BurstPreset offers a disc.
 */
#include "app/utils/particles/CrumbsEmitter.h"

#include "app/utils/particles/BurstPreset.h"
#include "runtime/particles/Blast.h"
#include "runtime/particles/DiscZone.h"
#include "runtime/particles/Lifetime.h"
#include "runtime/particles/Position.h"
#include "runtime/particles/RectangleZone.h"
#include "runtime/particles/SharedImages.h"
#include "runtime/particles/Velocity.h"

namespace app {

using namespace runtime::particles;

CrumbsEmitter::CrumbsEmitter(const std::vector<runtime::ChildFactory>& imageClasses) {
    setCounter(std::make_shared<Blast>(1));
    std::vector<std::shared_ptr<runtime::DisplayObject>> images;
    // Empty factories are skipped and the others run once each, here; if none is usable, the image
    // list is simply empty.
    for (const auto& make : imageClasses)
        if (make) images.push_back(make());
    addInitializer(std::make_shared<SharedImages>(std::move(images)));
    addInitializer(std::make_shared<Position>(std::make_shared<RectangleZone>(0, 0, 100, 30)));
    addInitializer(std::make_shared<Velocity>(std::make_shared<DiscZone>(runtime::Point{}, 170, 100)));
    addInitializer(std::make_shared<Lifetime>(2));
    BurstPreset::Actions{.fades = true, .accelerationX = 0, .accelerationY = 300, .drag = 0.5}.addTo(*this);
}

}  // namespace app
