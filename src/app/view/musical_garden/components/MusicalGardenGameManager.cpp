/*
 * Turns drag-and-drop events into digging, planting and blooming. Picking up a trowel connects its
 * dig signals to onDig and onDigEnd; a seed dropped on a hole scores and joins waiting_. The end
 * of the tune closes play, and bloomStep then reschedules itself until waiting_ is empty and
 * complete can follow. build has to run before the other lifecycle calls, on a manager already
 * held by a shared_ptr. tuneEnded_ keeps play closed, and destroyed_ stops late callbacks.
 */
#include "app/view/musical_garden/components/MusicalGardenGameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/utils/particles/FlowerParticlesEmitter.h"
#include "app/utils/particles/SeedParticleEmitter.h"
#include "app/view/common/dragdrop/DeviceBixNunaDragDropManager.h"
#include "app/view/musical_garden/components/HoleDropTarget.h"
#include "app/view/musical_garden/components/MusicBoxManager.h"
#include "app/view/musical_garden/components/SeedSpawner.h"
#include "app/view/musical_garden/components/SeedSpawnerManager.h"
#include "app/view/musical_garden/components/SpawnerPlacement.h"
#include "app/view/musical_garden/components/TrowelSpawner.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggableDropEvent.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggablePickUpEvent.h"
#include "app/view/musical_garden/components/drag_drop/SeedDraggable.h"
#include "app/view/musical_garden/components/drag_drop/TrowelDraggable.h"
#include "cranix/assets/IAssetProvider.h"
#include "runtime/core/Context.h"
#include "runtime/core/Random.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/BitmapRenderer.h"
#include "runtime/tween/Tweener.h"

namespace app {

namespace {

template <class T>
std::shared_ptr<T> requirePart(const std::shared_ptr<runtime::DisplayObjectContainer>& skin, const char* name) {
    // The cast gives null both for an absent child and for one of the wrong type, so both end in
    // the same error.
    auto part = std::dynamic_pointer_cast<T>(skin->getChildByName(name));
    if (!part) throw std::runtime_error(std::string("MGGameSceneSkin: missing part '") + name + "'");
    return part;
}

double distance(runtime::Point a, runtime::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

MusicalGardenGameManager::MusicalGardenGameManager(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                                                   std::shared_ptr<cranix::IAssetProvider> assets,
                                                   std::shared_ptr<Interactivity> interactivity,
                                                   std::shared_ptr<BixNunaConfig> config, bool force2pmouse)
    : skin_(std::move(skin)),
      assets_(std::move(assets)),
      interactivity_(std::move(interactivity)),
      config_(std::move(config)),
      force2pmouse_(force2pmouse) {}

MusicalGardenGameManager::~MusicalGardenGameManager() { destroy(); }

// ---- building ---------------------------------------------------------------------

void MusicalGardenGameManager::build() {
    patch_ = requirePart<runtime::DisplayObjectContainer>(skin_, "flowerPatch");
    dragLayer_ = DeviceDragDropManager::make<DeviceBixNunaDragDropManager>(skin_);
    // shared_from_this works only once a shared_ptr owns the manager, which is not yet so inside
    // the constructor.
    const auto self = shared_from_this();
    dragLayer_->addEventListener(DeviceDraggablePickUpEvent::PICK_UP, self, &MusicalGardenGameManager::onPickUp);
    dragLayer_->addEventListener(DeviceDraggableDropEvent::DROP, self, &MusicalGardenGameManager::onDrop);
    dragLayer_->addEventListener(DeviceDraggableDropEvent::DROP_OVER, self, &MusicalGardenGameManager::onDropOver);

    seedSpawners_ = std::make_shared<SeedSpawnerManager>(skin_, dragLayer_, assets_);
    seedSpawners_->onSeedRespawn.add([this] { onSeedRespawn.dispatch(); });
    buildHoles();
    buildTrowelSource();
    musicBoxManager = std::make_shared<MusicBoxManager>(requirePart<runtime::MovieClip>(skin_, "musicBox"));
    musicBoxManager->musicEndSignal.add(this, &MusicalGardenGameManager::onMusicEnd);

    skin_->addChild(dragLayer_);
    // Without a config there is no player model. The game still runs, and the scoring steps are
    // skipped.
    player_ = config_ ? config_->playerModel() : nullptr;
    particleLayer_ = std::make_shared<runtime::particles::BitmapRenderer>(PARTICLE_CANVAS);
    skin_->addChild(particleLayer_);
    selectionEmitter_ = std::make_shared<SeedParticleEmitter>();
    flowerEmitter_ = std::make_shared<FlowerParticlesEmitter>();
    particleLayer_->addEmitter(selectionEmitter_);
    particleLayer_->addEmitter(flowerEmitter_);
    // The result is dropped on purpose: a missing class throws here, during the build, and not at
    // the first trowel pick-up. The factory below captures the provider itself, so it does not
    // depend on the manager.
    assets_->getClass("TrowelSelectionParticle");
    trowelParticle_ = [assets = assets_] { return assets->getClass("TrowelSelectionParticle"); };
}

void MusicalGardenGameManager::buildHoles() {
    std::vector<std::shared_ptr<runtime::DisplayObject>> children;
    // The children are copied first because adding targets changes the patch's child list. Running
    // from the top index down also fixes the order of holes_: clips at indices 0, 1, 2 are stored
    // as 2, 1, 0, and nearestUndugHole settles ties by that order.
    for (int i = patch_->numChildren() - 1; i >= 0; --i) children.push_back(patch_->getChildAt(i));
    for (const auto& child : children) {
        if (child->className().find("Hole") == std::string::npos) continue;
        auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(child);
        if (!clip) continue;
        auto hole = std::make_shared<HoleDropTarget>(clip);
        dragLayer_->registerObject(hole);
        patch_->addChild(hole);
        holes_.push_back(hole);
    }
}

void MusicalGardenGameManager::buildTrowelSource() {
    auto clip = requirePart<runtime::MovieClip>(skin_, "trowelClip");
    assets_->getClass("Trowel");
    trowelSpawner_ = placeSpawner<TrowelSpawner>(clip, [assets = assets_] { return assets->getClass("Trowel"); });
    dragLayer_->registerObject(trowelSpawner_);
    // Inserting at the patch's own index puts the trowel source directly below it: with the patch
    // at 3, the source takes 3 and the patch moves to 4.
    skin_->addChildAt(trowelSpawner_, skin_->getChildIndex(patch_.get()));
}

// ---- lifecycle ----------------------------------------------------------------------

void MusicalGardenGameManager::activate() {
    // A null step tells later to start the music box. The id is kept so that destroy can cancel a
    // start that is still pending.
    later(TUNE_START_DELAY_MS, nullptr, tuneStart_);
    if (player_) player_->setScore(0);
    attract_ = std::make_unique<runtime::Timer>(ATTRACT_EVERY_MS);
    // The trowel source is highlighted every 4500 ms until a trowel is picked up, the tune ends or
    // the manager is destroyed.
    attract_->tick.add([this] { trowelSpawner_->highlight(); });
    attract_->start();
}

void MusicalGardenGameManager::enableInteraction() {
    interactable_ = true;
    // After the tune has ended only the flag changes, so resuming the view cannot reopen play.
    if (tuneEnded_ || destroyed_) return;
    dragLayer_->enable();
    // Runs after the layer is enabled, so whatever that switches on, undug and planted holes end
    // up disabled.
    for (const auto& hole : holes_)
        if (!hole->isAvailable()) hole->disable();
    musicBoxManager->unpause();
    seedSpawners_->enableSpawners();
}

void MusicalGardenGameManager::disableInteraction() {
    interactable_ = false;
    if (destroyed_) return;
    dragLayer_->disable();
    if (trowel_) trowel_->disable();
    musicBoxManager->pause();
}

void MusicalGardenGameManager::update() {
    if (!destroyed_) musicBoxManager->update();
}

void MusicalGardenGameManager::destroy() {
    // Makes a second call harmless, including the one from the destructor, and covers a manager
    // whose build never got as far as the drag layer.
    if (destroyed_ || !dragLayer_) return;
    destroyed_ = true;
    cancel(tuneStart_);
    cancel(pendingStep_);
    stopAttract();
    // trowel_ is emptied before the trowel is destroyed, so an onDig arriving during the teardown
    // returns at its null check.
    if (trowel_) std::exchange(trowel_, nullptr)->destroy();
    // A build that threw on a missing part leaves the later parts unmade.
    dragLayer_->destroy();
    if (seedSpawners_) seedSpawners_->destroy();
    if (trowelSpawner_) trowelSpawner_->destroy();
    for (auto* signal : {&diggingStartedSignal, &diggingEndedSignal, &seedPickUpSignal, &seedPlantedSignal,
                         &completeSignal, &onOutroSignal, &onGrowSignal, &onSeedRespawn})
        signal->removeAll();
    if (musicBoxManager) {
        musicBoxManager->musicEndSignal.remove(this, &MusicalGardenGameManager::onMusicEnd);
        musicBoxManager->destroy();
    }
    if (selectionEmitter_) selectionEmitter_->destroy();
    if (flowerEmitter_) flowerEmitter_->destroy();
    waiting_.clear();
}

// ---- timers -------------------------------------------------------------------------

void MusicalGardenGameManager::later(int delayMs, void (MusicalGardenGameManager::*step)(),
                                     runtime::Scheduler::EntryId& id) {
    const std::weak_ptr<MusicalGardenGameManager> weak = weak_from_this();
    // `id` is a reference to a member of the manager, so it may be touched only after the weak
    // pointer has been locked. It is cleared before the step runs because the step may store a new
    // entry in the same member, as bloomStep does; clearing it afterwards would lose that entry
    // and destroy could not cancel it.
    id = runtime::Context::current().scheduler().callLater(delayMs, [weak, step, &id] {
        const auto self = weak.lock();
        if (!self || self->destroyed_) return;
        id = 0;
        if (step) (self.get()->*step)();
        else self->musicBoxManager->activate();
    });
}

void MusicalGardenGameManager::cancel(runtime::Scheduler::EntryId& id) {
    // Zero means nothing is pending, so cancelling twice or after the step has run does nothing.
    if (id) runtime::Context::current().scheduler().cancel(std::exchange(id, 0));
}

void MusicalGardenGameManager::stopAttract() {
    if (attract_) attract_->stop();
}

// ---- picking up, digging and planting -------------------------------------------------

void MusicalGardenGameManager::burstSelectionAt(double x, double y) {
    selectionEmitter_->setX(x);
    selectionEmitter_->setY(y);
    selectionEmitter_->start();
}

void MusicalGardenGameManager::onPickUp(runtime::Event& event) {
    auto& pickUp = dynamic_cast<DeviceDraggablePickUpEvent&>(event);
    const auto item = pickUp.draggable;
    if (auto seed = std::dynamic_pointer_cast<SeedDraggable>(item)) {
        selectionEmitter_->setParticleSkins(seed->spawnParticleClasses());
        seedPickUpSignal.dispatch();
    } else if (auto trowel = std::dynamic_pointer_cast<TrowelDraggable>(item)) {
        stopAttract();
        // The same trowel can be picked up again before it has dug. Connecting its signals only
        // when it is new keeps one dig from being handled twice.
        if (trowel_ != trowel) {
            trowel_ = trowel;
            trowel->digSignal.add(this, &MusicalGardenGameManager::onDig);
            trowel->digAnimCompleteSignal.addOnce(this, &MusicalGardenGameManager::onDigEnd);
        }
        selectionEmitter_->setParticleSkins({trowelParticle_});
    }
    if (item) burstSelectionAt(item->x(), item->y());
}

double MusicalGardenGameManager::stageContentWidth() const {
    // A skin that is not on the stage has no width to offer, so the particle canvas width of 720
    // stands in.
    if (const auto* stage = skin_->stage()) return stage->stageWidth();
    return PARTICLE_CANVAS.width;
}

std::shared_ptr<HoleDropTarget> MusicalGardenGameManager::nearestUndugHole(
    const std::vector<std::shared_ptr<HoleDropTarget>>& holes, runtime::Point at, double contentWidth) {
    std::vector<std::shared_ptr<HoleDropTarget>> candidates;
    for (const auto& hole : holes)
        if (hole->state() == HoleDropTarget::NO_HOLE) candidates.push_back(hole);
    if (candidates.empty()) return nullptr;
    // With a content width of 720 and holes 130 and 250 away, radius 100 finds nothing and radius
    // 200 returns the hole at 130. If no hole is in reach, the radius grows to 800, the first step
    // not below 720, and the search gives up.
    for (double radius = DIG_RADIUS_STEP;; radius += DIG_RADIUS_STEP) {
        std::shared_ptr<HoleDropTarget> best;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (const auto& hole : candidates) {
            const double d = distance(at, hole->location);
            // The comparisons are strict: a hole exactly contentWidth away is out of reach, and of
            // two equally near holes the earlier in the list stays.
            if (d < radius && d < contentWidth && d < bestDistance) {
                best = hole;
                bestDistance = d;
            }
        }
        if (best) return best;
        if (radius >= contentWidth) return nullptr;
    }
}

void MusicalGardenGameManager::onDig() {
    if (!trowel_) return;
    const runtime::Point inSkin{trowel_->x(), trowel_->y()};
    // The trowel's position is in drag layer coordinates and the holes' locations are in patch
    // coordinates, so the point goes through global space. The chosen hole takes the same route
    // back to give the glide its target.
    const auto inPatch = patch_->globalToLocal(dragLayer_->localToGlobal(inSkin));
    const auto hole = nearestUndugHole(holes_, inPatch, stageContentWidth());
    if (!hole) return;
    const auto target = dragLayer_->globalToLocal(patch_->localToGlobal(hole->location));
    runtime::Tweener::current().to(trowel_, GLIDE_SECONDS, {{runtime::tweenX, target.x}, {runtime::tweenY, target.y}},
                                   {.ease = DEFAULT_EASE});
    // The hole is marked as dug at once, not when the glide ends, so a further search cannot
    // choose it again.
    hole->makeHole();
    trowel_->setState(TrowelDraggable::STATE_DIGGING);
    if (interactivity_) interactivity_->dispatch(INTERACTION_DIG);
    diggingStartedSignal.dispatch();
}

void MusicalGardenGameManager::onDigEnd() {
    // Emptying trowel_ lets the next pick-up count as a new trowel and get its own signal
    // connections.
    const auto trowel = std::exchange(trowel_, nullptr);
    if (trowel) {
        // The glide may still be running, so it is stopped before the trowel it moves is removed.
        runtime::Tweener::current().killTweensOf(trowel);
        dragLayer_->killDraggable(trowel);
    }
    trowelSpawner_->reset();
    diggingEndedSignal.dispatch();
}

void MusicalGardenGameManager::onDropOver(runtime::Event& event) {
    auto& drop = dynamic_cast<DeviceDraggableDropEvent&>(event);
    const auto seed = std::dynamic_pointer_cast<SeedDraggable>(drop.draggable);
    // Anything but a seed landing on a hole is ignored here, so a trowel dropped over a target
    // neither scores nor enters waiting_.
    if (!seed || !std::dynamic_pointer_cast<HoleDropTarget>(drop.dropTarget)) return;
    waiting_.push_back(seed);
    if (player_) player_->setScore(player_->score() + 1);
    patch_->addChild(seed);
    // addChild puts the seed on top of the patch, so the depth order has to be restored after each
    // planting.
    restackPatch();
    if (interactivity_) interactivity_->dispatch(INTERACTION_PLANT);
    seedPlantedSignal.dispatch();
}

void MusicalGardenGameManager::onDrop(runtime::Event& event) {
    auto& drop = dynamic_cast<DeviceDraggableDropEvent&>(event);
    const auto seed = std::dynamic_pointer_cast<SeedDraggable>(drop.draggable);
    if (!seed) return;
    // The source is reset so that it can offer a seed again, and is reached through the seed
    // before that seed is removed.
    if (const auto source = seed->spawner()) source->reset();
    dragLayer_->killDraggable(seed);
}

void MusicalGardenGameManager::restackPatch() {
    std::vector<std::shared_ptr<runtime::DisplayObject>> children;
    for (int i = 0; i < patch_->numChildren(); ++i) children.push_back(patch_->getChildAt(i));
    // A larger y is drawn further in front: heights 300, 120, 300 become 120, 300, 300, and the
    // stable sort keeps the two equal ones in their former order. Sorting a copy leaves the
    // display list untouched until the indices are assigned from the back forwards.
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
    for (int i = 0; i < static_cast<int>(children.size()); ++i) patch_->setChildIndex(children[i].get(), i);
}

// ---- the end of the tune and the bloom -------------------------------------------------

void MusicalGardenGameManager::onMusicEnd() {
    // The tune's end is acted on once, and not at all after destroy.
    if (destroyed_ || tuneEnded_) return;
    dragLayer_->hideDraggables();
    seedSpawners_->disableSpawners();
    restackPatch();
    const auto& box = musicBoxManager->skin;
    // The burst starts half the box's height above its y: a box at y 300 that is 80 high gives
    // 260.
    burstSelectionAt(box->x(), box->y() - box->height() / 2);
    disableInteraction();
    tuneEnded_ = true;
    stopAttract();
    // Nothing planted: completion waits until the end notification is over,
    // so no listener after this one runs on a destroyed view.
    later(waiting_.empty() ? 0 : BLOOM_DELAY_MS,
          waiting_.empty() ? &MusicalGardenGameManager::complete : &MusicalGardenGameManager::bloomStep, pendingStep_);
}

void MusicalGardenGameManager::bloomStep() {
    if (waiting_.empty()) {
        // Reached one step after the last seed grew. With three seeds, growth starts at 1000, 1010
        // and 1020 ms after the tune's end, the outro comes at 1030 and completion at 8030.
        // Completion is scheduled before the outro is dispatched, so a listener that destroys the
        // manager also cancels it.
        later(COMPLETE_DELAY_MS, &MusicalGardenGameManager::complete, pendingStep_);
        onOutroSignal.dispatch();
        return;
    }
    // Scales the random number to an index: with 5 seeds, 0.79 gives 3.95 and so index 3. The
    // upper bound keeps the index valid even if the product reaches the size.
    const auto pick = std::min(waiting_.size() - 1,
                               static_cast<size_t>(runtime::Context::current().random().next() * waiting_.size()));
    const auto seed = waiting_[pick];
    // Connected before grow is called, so a trigger fired from inside grow is not missed.
    seed->triggerParticlesSignal.addOnce(this, &MusicalGardenGameManager::onTriggerParticles);
    seed->grow();
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(pick));
    later(BLOOM_STEP_MS, &MusicalGardenGameManager::bloomStep, pendingStep_);
}

void MusicalGardenGameManager::onTriggerParticles(std::shared_ptr<SeedDraggable> seed) {
    if (destroyed_) return;
    // While more than 12 seeds are still waiting, about half of the bursts are dropped, and
    // onGrowSignal with them. From 12 down, each trigger gets its burst.
    if (waiting_.size() > BURSTS_THINNED_ABOVE && runtime::Context::current().random().next() > 0.5) return;
    flowerEmitter_->setParticleSkins(seed->growthParticleClasses());
    runtime::Point at{0, 0};
    // The marker's own origin is converted to skin coordinates, since the particle layer is a
    // child of the skin.
    if (seed->particleMarker) at = skin_->globalToLocal(seed->particleMarker->localToGlobal(at));
    flowerEmitter_->setX(at.x);
    flowerEmitter_->setY(at.y);
    flowerEmitter_->start();
    onGrowSignal.dispatch();
}

void MusicalGardenGameManager::complete() { completeSignal.dispatch(); }

}  // namespace app
