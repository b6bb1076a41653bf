#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IInteractable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/core/Signal.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Geometry.h"
#include "runtime/tween/TweenHandle.h"

namespace runtime {
class DisplayObject;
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

class BixController;
class BixNunaConfig;
class FlowerGrabFlower;
class FlowerGrabLeafEmitter;
class FlowerGrabParticleEmitter;
class FlowerManager;
class NunaController;
class PlayerModel;

// The rules of the flower grabber. The pointer steers the top of Nuna's
// tail; a dunk drops Bix toward the flower patch and rolls him back up. An
// open flower within reach during a dunk is grabbed (one point) and, when
// the ascent ends, thrown along a curve onto the next free target spot (the
// skin's "CollectFlower" children, filled from the bottom-most up). The game
// is complete when a flower has landed on every spot.
//
// One player dunks by releasing anywhere on the skin (a touch end or a
// pointer up; the second of the pair finds Bix already dunking). Two
// players: releases do nothing and a touch beginning on "dunkButton" dunks.
//
// Throws and bursts run on their own clocks, so they go on under a pause;
// destroy() kills the throws still in flight.
class FlowerGrabGameManager : public cranix::IInteractable,
                              public cranix::IUpdatable,
                              public cranix::IActivatable,
                              public cranix::IDestroyable,
                              public std::enable_shared_from_this<FlowerGrabGameManager> {
public:
    using Interactivity = runtime::Signal<std::string>;

    static constexpr int STATE_HORIZONTAL_MOVEMENT = 0;
    static constexpr int STATE_CHECKING_FLOWER_PROXIMITY = 1;
    static constexpr double GRAB_DISTANCE_SQUARED = 20000;
    static constexpr double WORRIED_BELOW = 0.2;
    static constexpr double THROW_SECONDS = 2;
    static constexpr double LOB_ROTATION_RANGE = 45;
    static constexpr double LEAF_BURST_X = -20;
    static constexpr const char* INTERACTION_DUNK = "interaction_2";
    static constexpr const char* LOB_FLOWER = "LobFlower";
    static constexpr const char* COLLECT_FLOWER = "CollectFlower";

    // Builds the game over the skin (see set-up in the .cpp). Throws
    // std::runtime_error or std::invalid_argument naming the skin part or
    // asset class that is missing, and when the skin has no target spot.
    static std::shared_ptr<FlowerGrabGameManager> create(std::shared_ptr<cranix::IAssetProvider> assets,
                                                         std::shared_ptr<runtime::DisplayObjectContainer> skin,
                                                         std::shared_ptr<BixNunaConfig> config,
                                                         std::shared_ptr<Interactivity> interactivity);

    // Use create().
    FlowerGrabGameManager(std::shared_ptr<cranix::IAssetProvider> assets,
                          std::shared_ptr<runtime::DisplayObjectContainer> skin, std::shared_ptr<BixNunaConfig> config,
                          std::shared_ptr<Interactivity> interactivity);
    ~FlowerGrabGameManager() override;

    // The throw's ease over a duration d: start b plus change c times a
    // quintic in u = t / d that rises fast, slows through the middle and
    // speeds up again at the end.
    static double bez(double t, double b, double c, double d);

    void update() override;
    void enableUpdate() override;
    void disableUpdate() override;
    bool updateEnabled() const override { return updateEnabled_; }
    // Opens the first flower and accepts dunks.
    void activate() override;
    void deactivate() override {}
    void enableInteraction() override {}
    void disableInteraction() override {}
    bool isInteractable() const override { return false; }
    void destroy() override;

    int state() const { return state_; }
    bool destroyed() const { return destroyed_; }
    // The flowers grabbed, as in the player model's score.
    int score() const { return score_; }
    // Flowers landed so far.
    int landings() const { return landings_; }
    // The thrown clips now in flight, oldest first.
    std::vector<std::shared_ptr<runtime::MovieClip>> flowersInFlight() const;

    std::shared_ptr<BixController> bixController;
    std::shared_ptr<NunaController> nunaController;
    std::shared_ptr<FlowerManager> flowerManager;
    std::shared_ptr<runtime::particles::BitmapRenderer> particleRenderer;
    std::shared_ptr<FlowerGrabParticleEmitter> flowerParticlesEmitter;
    std::shared_ptr<FlowerGrabLeafEmitter> leafParticleEmitter;
    // Target spots in skin coordinates, top-most first; throws take the last.
    std::vector<runtime::Point> flowerTargets;
    int collectionTarget = 0;
    bool dunkEnabled = false;
    int lastScore = 0;
    std::string currentCollectedFlowerRef;

    runtime::Signal<> completeSignal;
    runtime::Signal<> flowerGrabSignal;
    runtime::Signal<> descentStartedSignal;
    runtime::Signal<> ascentStartedSignal;
    // True when the ascent ends in a throw.
    runtime::Signal<bool> ascentCompleteSignal;
    runtime::Signal<> lobCompleteSignal;
    runtime::Signal<> flowerOpenSignal;
    runtime::Signal<> flailingSignal;
    runtime::Signal<> nunaWorried;
    runtime::Signal<> missedSignal;
    runtime::Signal<> bixOffScreenSignal;

    void init2PlayerUI();
    void clear2PlayerUI();
    void handleTouchUp(runtime::Event& event);
    void handleDunkButtonClick(runtime::Event& event);
    void checkFlowerProximity();
    void handleFlowerPicked(const std::shared_ptr<FlowerGrabFlower>& flower);
    void handleAscentComplete();
    void onLobComplete(const std::shared_ptr<runtime::MovieClip>& thrown, const std::string& kind);
    void handleAllPicked();
    void handleBixOffScreen(double y);

private:
    struct Throw {
        std::shared_ptr<runtime::MovieClip> clip;
        runtime::TweenHandle tween;
    };

    void setUp();
    void scanTargetSpots();
    void listenToControllers();
    void listenForReleases();
    void dunk();
    void onDescentStarted();
    void throwFlower(const std::string& kind);
    void burstPetals(runtime::Point at, const std::string& kind);
    void setState(int state) { state_ = state; }
    std::shared_ptr<runtime::DisplayObject> requireChild(const char* name) const;
    std::shared_ptr<runtime::MovieClip> clipAtLabel(const char* className, const std::string& label) const;
    runtime::Point inSkin(const runtime::DisplayObject& object) const;
    void setScore(int score);

    std::shared_ptr<cranix::IAssetProvider> assets_;
    std::shared_ptr<runtime::DisplayObjectContainer> skin_;
    std::shared_ptr<BixNunaConfig> config_;
    std::shared_ptr<Interactivity> interactivity_;
    std::shared_ptr<PlayerModel> model_;
    std::shared_ptr<runtime::DisplayObject> dunkButton_;
    std::shared_ptr<runtime::DisplayObject> dragMarker_;
    std::shared_ptr<runtime::DisplayObject> sliderRail_;
    std::vector<Throw> throws_;
    runtime::ListenerKey mouseUpKey_;
    runtime::ListenerKey touchEndKey_;
    runtime::ListenerKey dunkTouchKey_;
    double lastXProgress_ = std::numeric_limits<double>::quiet_NaN();
    int state_ = STATE_HORIZONTAL_MOVEMENT;
    int score_ = 0;
    int landings_ = 0;
    bool singlePlayer_ = true;
    bool updateEnabled_ = false;
    bool destroyed_ = false;
};

}  // namespace app
