/*
 * Joins one sauce pour at a time to its callbacks. init() stores the sauce and the callbacks, then
 * prepares and starts the shared emitter; the emitter's two signals come back to onMidpoint() and
 * onComplete(), which pass the sauce on. Each callback is taken out of its member before it is
 * called, so it runs once per pour. After destroy() the emitter is gone and init() does nothing.
 */
#include "app/view/teatime_table/components/splooge/SploogeParticlesManager.h"

#include <stdexcept>
#include <utility>

#include "app/view/teatime_table/components/drag_drop/SauceDraggable.h"
#include "app/view/teatime_table/components/splooge/SploogePourEmitter.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/particles/BitmapRenderer.h"

namespace app {

SploogeParticlesManager::SploogeParticlesManager(const std::shared_ptr<runtime::DisplayObjectContainer>& skin,
                                                 std::shared_ptr<cranix::IAssetProvider>) {
    container_ = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(skin->getChildByName("particleDrawSurface"));
    if (!container_) throw std::runtime_error("TTMakingSceneSkin2: missing part 'particleDrawSurface'");
    // Measured before the renderer joins the container; the same rectangle sizes the renderer and
    // the emitter's first kill zone.
    const runtime::Rectangle bounds = container_->getBounds(skin.get());
    renderer_ = std::make_shared<runtime::particles::BitmapRenderer>(bounds);
    container_->addChild(renderer_);
    emitter_ = std::make_shared<SploogePourEmitter>(bounds);
    renderer_->addEmitter(emitter_);
    emitter_->midpointSignal.add(this, &SploogeParticlesManager::onMidpoint);
    emitter_->completeSignal.add(this, &SploogeParticlesManager::onComplete);
}

SploogeParticlesManager::~SploogeParticlesManager() { destroy(); }

std::shared_ptr<runtime::DisplayObject> SploogeParticlesManager::genP(uint32_t colour, double radius) {
    auto drop = std::make_shared<runtime::Shape>();
    // The mask drops the top byte: 0xFFCC2200 is drawn as 0xCC2200.
    drop->graphics().beginFill(colour & 0xFFFFFF, 1);
    drop->graphics().drawCircle(0, 0, radius);
    drop->graphics().endFill();
    return drop;
}

void SploogeParticlesManager::init(runtime::Point at, uint32_t sploogeColour, uint32_t,
                                   const runtime::Rectangle& rectangle, std::shared_ptr<SauceDraggable> sauce,
                                   SauceCallback onMidpoint, SauceCallback onEnd) {
    if (!emitter_) return;
    active_ = true;
    sauce_ = std::move(sauce);
    onMidpoint_ = std::move(onMidpoint);
    onEnd_ = std::move(onEnd);
    emitter_->setX(at.x);
    emitter_->setY(at.y);
    // Must come before start(), as it resets the midpoint clock and sets the number of drops for
    // this pour.
    emitter_->init({genP(sploogeColour, DROP_RADIUS)}, rectangle);
    emitter_->start();
}

void SploogeParticlesManager::onMidpoint() {
    if (!onMidpoint_) return;
    // sauce_ stays in place here because the end callback still needs it.
    const auto callback = std::exchange(onMidpoint_, nullptr);
    callback(sauce_);
}

void SploogeParticlesManager::onComplete() {
    if (onEnd_) {
        // Callback and sauce move to locals and active_ falls before the call, so the callback can
        // start the next pour with init() without having its new values wiped.
        const auto callback = std::exchange(onEnd_, nullptr);
        const auto sauce = std::exchange(sauce_, nullptr);
        emitter_->stop();
        active_ = false;
        callback(sauce);
        return;
    }
    active_ = false;
}

void SploogeParticlesManager::destroy() {
    // The destructor calls this too, so after an explicit call the second one ends here.
    if (!emitter_) return;
    onMidpoint_ = nullptr;
    onEnd_ = nullptr;
    sauce_.reset();
    active_ = false;
    while (container_->numChildren() > 0) container_->removeChildAt(0);
    container_.reset();
    renderer_->removeEmitter(emitter_.get());
    // Clears the emitter's midpoint and complete listeners, which hold a plain pointer to this
    // manager, in case someone else still shares the emitter.
    emitter_->destroy();
    emitter_.reset();
    renderer_.reset();
}

}  // namespace app
