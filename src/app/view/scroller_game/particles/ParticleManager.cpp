/*
 * Ties an emitter's life to the stage and to a shared renderer. Arrival on the stage calls the
 * virtual createEmitter, so a subclass adds its settings there, and the finished emitter is then
 * handed to the renderer. The controls forward to the emitter when there is one. destroy undoes
 * the link and empties the members.
 */
#include "app/view/scroller_game/particles/ParticleManager.h"

#include "runtime/events/Event.h"
#include "runtime/particles/DisplayObjectRenderer.h"
#include "runtime/particles/Emitter.h"
#include "runtime/particles/SharedImages.h"
#include "runtime/particles/Steady.h"

namespace app {

using runtime::Event;
using namespace runtime::particles;

ParticleManager::ParticleManager(std::vector<ImageClass> imageClasses, std::shared_ptr<DisplayObjectRenderer> renderer)
    : imageClasses(std::move(imageClasses)), renderer(std::move(renderer)) {
    setClassName("ParticleManager");
    addEventListener(Event::ADDED_TO_STAGE, this, &ParticleManager::onAddedToStage);
}

ParticleManager::~ParticleManager() { removeEventListener(Event::ADDED_TO_STAGE, this, &ParticleManager::onAddedToStage); }

void ParticleManager::onAddedToStage(Event&) {
    // The listener serves once, so a manager taken off the stage and put back does not build a
    // second emitter.
    removeEventListener(Event::ADDED_TO_STAGE, this, &ParticleManager::onAddedToStage);
    if (!renderer) return;  // destroyed before it got here
    createEmitter();
    if (emitter_) renderer->addEmitter(emitter_);
}

void ParticleManager::createEmitter() {
    emitter_ = std::make_shared<Emitter>();
    std::vector<std::shared_ptr<runtime::DisplayObject>> pool;
    // Empty factories are skipped, and with no instance at all the emitter gets no image
    // initializer.
    for (const auto& imageClass : imageClasses)
        if (imageClass) pool.push_back(imageClass());
    if (!pool.empty()) emitter_->addInitializer(std::make_shared<SharedImages>(std::move(pool)));
}

void ParticleManager::emit(double x, double y) {
    if (!emitter_) return;
    // The position is set before the start so that particles released at the start appear at the
    // new place.
    updatePosition(x, y);
    emitter_->start();
    isEmitting_ = true;
}

void ParticleManager::stop() {
    if (emitter_) emitter_->stop();
    isEmitting_ = false;
}

void ParticleManager::pause() {
    if (emitter_) emitter_->pause();
    isPaused_ = true;
}

void ParticleManager::resume() {
    if (emitter_) emitter_->resume();
    isPaused_ = false;
}

void ParticleManager::pauseEmission() {
    // The counter is tested as well because the base emitter has none until a subclass or
    // setEmissionRate supplies it.
    if (emitter_ && emitter_->counter()) emitter_->counter()->stop();
    isEmissionPaused_ = true;
}

void ParticleManager::resumeEmission() {
    if (emitter_ && emitter_->counter()) emitter_->counter()->resume();
    isEmissionPaused_ = false;
}

void ParticleManager::setEmissionRate(double rate) {
    if (emitter_) emitter_->setCounter(std::make_shared<Steady>(rate));
}

void ParticleManager::updatePosition(double x, double y) {
    if (!emitter_) return;
    emitter_->setX(x);
    emitter_->setY(y);
}

void ParticleManager::destroy() {
    if (emitter_) {
        emitter_->stop();
        // The renderer needs the emitter's pointer, so the removal precedes both resets. Dropping
        // the renderer also stops a later arrival on the stage from building an emitter.
        if (renderer) renderer->removeEmitter(emitter_.get());
    }
    imageClasses.clear();
    renderer.reset();
    emitter_.reset();
}

}  // namespace app
