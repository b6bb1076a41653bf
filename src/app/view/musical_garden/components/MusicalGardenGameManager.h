#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IInteractable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/core/Scheduler.h"
#include "runtime/core/Signal.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Timeline.h"
#include "runtime/geom/Geometry.h"
#include "runtime/tween/Easing.h"

namespace runtime {
class DisplayObjectContainer;
class Event;
class MovieClip;
namespace particles {
class BitmapRenderer;
}
}  // namespace runtime
namespace cranix {
class IAssetProvider;
}

namespace app {

class BixNunaConfig;
class CustomImagesEmitter;
class DeviceBixNunaDragDropManager;
class HoleDropTarget;
class MusicBoxManager;
class PlayerModel;
class SeedDraggable;
class SeedSpawnerManager;
class TrowelDraggable;
class TrowelSpawner;

// The rules of the musical garden. While the music box plays, players drag
// the trowel onto the flower patch to dig the nearest hole and drag seeds
// into dug holes (one point each). When the tune ends (played out or the
// box tapped) play stops for good, the planted seeds bloom one per 10 ms
// with bursts, and completeSignal follows 7000 ms after the last bloom
// (at once, after the end notification, when nothing was planted).
//
// Skin parts: "flowerPatch" (its "Hole" children are the dig spots),
// "trowelClip", "musicBox" and the "SeedSpawner" sources. Stacking after
// building: the skin with the sources below the patch, the drag layer, the
// particle layer.
class MusicalGardenGameManager : public cranix::IUpdatable,
                                 public cranix::IInteractable,
                                 public cranix::IActivatable,
                                 public cranix::IDestroyable,
                                 public std::enable_shared_from_this<MusicalGardenGameManager> {
public:
    using Interactivity = runtime::Signal<std::string>;
    static constexpr const char* INTERACTION_DIG = "interaction_1";
    static constexpr const char* INTERACTION_PLANT = "interaction_2";
    static constexpr int TUNE_START_DELAY_MS = 10;
    static constexpr int ATTRACT_EVERY_MS = 4500;
    static constexpr int BLOOM_DELAY_MS = 1000;
    static constexpr int BLOOM_STEP_MS = 10;
    static constexpr int COMPLETE_DELAY_MS = 7000;
    static constexpr double DIG_RADIUS_STEP = 100;
    static constexpr double GLIDE_SECONDS = 0.2;
    static constexpr size_t BURSTS_THINNED_ABOVE = 12;
    // The tween library's default ease, which the trowel's glide uses.
    static inline const runtime::Ease DEFAULT_EASE = runtime::Easing::quadOut;
    static inline const runtime::Rectangle PARTICLE_CANVAS{0, 0, 720, 440};

    // Throws when a skin part or an asset class is missing.
    MusicalGardenGameManager(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                             std::shared_ptr<cranix::IAssetProvider> assets,
                             std::shared_ptr<Interactivity> interactivity, std::shared_ptr<BixNunaConfig> config,
                             bool force2pmouse);
    ~MusicalGardenGameManager() override;

    // Builds everything; separate from the constructor so listeners can hold the manager.
    void build();

    void activate() override;
    void deactivate() override {}
    void enableInteraction() override;
    void disableInteraction() override;
    bool isInteractable() const override { return interactable_; }
    void update() override;
    void enableUpdate() override { updateEnabled_ = true; }
    void disableUpdate() override { updateEnabled_ = false; }
    bool updateEnabled() const override { return updateEnabled_; }
    void destroy() override;

    // The nearest never-dug hole to a point of the patch, searched in growing
    // radii up to `contentWidth`; ties go to the first hole in the list.
    static std::shared_ptr<HoleDropTarget> nearestUndugHole(const std::vector<std::shared_ptr<HoleDropTarget>>& holes,
                                                           runtime::Point at, double contentWidth);

    std::shared_ptr<MusicBoxManager> musicBoxManager;

    runtime::Signal<> diggingStartedSignal;
    runtime::Signal<> diggingEndedSignal;
    runtime::Signal<> seedPickUpSignal;
    runtime::Signal<> seedPlantedSignal;
    runtime::Signal<> completeSignal;
    runtime::Signal<> onOutroSignal;
    runtime::Signal<> onGrowSignal;
    runtime::Signal<> onSeedRespawn;

    // Read by tests and the benchmark.
    const std::vector<std::shared_ptr<HoleDropTarget>>& holes() const { return holes_; }
    const std::shared_ptr<DeviceBixNunaDragDropManager>& dragLayer() const { return dragLayer_; }
    const std::shared_ptr<TrowelSpawner>& trowelSpawner() const { return trowelSpawner_; }
    const std::shared_ptr<TrowelDraggable>& trowelOut() const { return trowel_; }
    const std::shared_ptr<SeedSpawnerManager>& seedSpawners() const { return seedSpawners_; }
    const std::vector<std::shared_ptr<SeedDraggable>>& waitingToBloom() const { return waiting_; }
    const std::shared_ptr<runtime::particles::BitmapRenderer>& particleLayer() const { return particleLayer_; }
    const std::shared_ptr<CustomImagesEmitter>& flowerEmitter() const { return flowerEmitter_; }
    bool tuneEnded() const { return tuneEnded_; }
    bool force2pmouse() const { return force2pmouse_; }

private:
    void buildHoles();
    void buildTrowelSource();
    void onPickUp(runtime::Event& event);
    void onDrop(runtime::Event& event);
    void onDropOver(runtime::Event& event);
    void onDig();
    void onDigEnd();
    void onMusicEnd();
    void bloomStep();
    void onTriggerParticles(std::shared_ptr<SeedDraggable> seed);
    void complete();
    void restackPatch();
    void burstSelectionAt(double x, double y);
    void stopAttract();
    void later(int delayMs, void (MusicalGardenGameManager::*step)(), runtime::Scheduler::EntryId& id);
    void cancel(runtime::Scheduler::EntryId& id);
    double stageContentWidth() const;

    std::shared_ptr<runtime::DisplayObjectContainer> skin_;
    std::shared_ptr<cranix::IAssetProvider> assets_;
    std::shared_ptr<Interactivity> interactivity_;
    std::shared_ptr<BixNunaConfig> config_;
    std::shared_ptr<PlayerModel> player_;
    bool force2pmouse_;

    std::shared_ptr<DeviceBixNunaDragDropManager> dragLayer_;
    std::shared_ptr<SeedSpawnerManager> seedSpawners_;
    std::shared_ptr<TrowelSpawner> trowelSpawner_;
    std::shared_ptr<TrowelDraggable> trowel_;
    std::shared_ptr<runtime::DisplayObjectContainer> patch_;
    std::vector<std::shared_ptr<HoleDropTarget>> holes_;
    std::vector<std::shared_ptr<SeedDraggable>> waiting_;
    std::shared_ptr<runtime::particles::BitmapRenderer> particleLayer_;
    std::shared_ptr<CustomImagesEmitter> selectionEmitter_;
    std::shared_ptr<CustomImagesEmitter> flowerEmitter_;
    runtime::ChildFactory trowelParticle_;

    runtime::Scheduler::EntryId tuneStart_ = 0;
    runtime::Scheduler::EntryId pendingStep_ = 0;
    std::unique_ptr<runtime::Timer> attract_;
    bool interactable_ = false;
    bool updateEnabled_ = false;
    bool tuneEnded_ = false;
    bool destroyed_ = false;
};

}  // namespace app
