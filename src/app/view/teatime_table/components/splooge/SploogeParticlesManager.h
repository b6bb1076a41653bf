#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/geom/Geometry.h"

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
namespace particles {
class BitmapRenderer;
}
}  // namespace runtime
namespace cranix {
class IAssetProvider;
}

namespace app {

class SauceDraggable;
class SploogePourEmitter;

// Runs the sauce pours, one at a time, on the skin's "particleDrawSurface":
// one renderer and one emitter serve every pour. A pour calls its midpoint
// callback once, at 65 per cent, and its end callback once, at its end;
// `active` is true from the start to the end.
class SploogeParticlesManager {
public:
    using SauceCallback = std::function<void(std::shared_ptr<SauceDraggable>)>;
    static constexpr double DROP_RADIUS = 20;

    // Throws when the skin has no "particleDrawSurface".
    SploogeParticlesManager(const std::shared_ptr<runtime::DisplayObjectContainer>& skin,
                            std::shared_ptr<cranix::IAssetProvider> assets);
    ~SploogeParticlesManager();

    bool active() const { return active_; }
    const std::shared_ptr<runtime::DisplayObjectContainer>& container() const { return container_; }
    const std::shared_ptr<SploogePourEmitter>& emitter() const { return emitter_; }
    const std::shared_ptr<runtime::particles::BitmapRenderer>& renderer() const { return renderer_; }

    // Starts a pour from `at` (a point of the surface); the highlight colour is not drawn.
    void init(runtime::Point at, uint32_t sploogeColour, uint32_t sploogeHighlightColour,
              const runtime::Rectangle& rectangle, std::shared_ptr<SauceDraggable> sauce,
              SauceCallback onMidpoint = {}, SauceCallback onEnd = {});
    // A filled circle of the colour's low 24 bits, fully opaque.
    static std::shared_ptr<runtime::DisplayObject> genP(uint32_t colour, double radius);
    // Ends the pour without its callbacks and takes the drops away.
    void destroy();

private:
    void onMidpoint();
    void onComplete();

    std::shared_ptr<runtime::DisplayObjectContainer> container_;
    std::shared_ptr<runtime::particles::BitmapRenderer> renderer_;
    std::shared_ptr<SploogePourEmitter> emitter_;
    std::shared_ptr<SauceDraggable> sauce_;
    SauceCallback onMidpoint_;
    SauceCallback onEnd_;
    bool active_ = false;
};

}  // namespace app
