/*
 * Runs the flower grabbing game: the dunk, the grab test, the throw to a target spot and the end
 * of the game. create builds the manager and calls setUp, activate allows dunks, and update drives
 * Bix, the patch and Nuna while updates are enabled. The controllers report back through signals,
 * which become state changes, particles and the manager's own signals. A grab raises the score,
 * the end of the ascent throws a flower if the score has risen, and the number of landings decides
 * when the game is complete.
 */
#include "app/view/flower_grab/FlowerGrabGameManager.h"

#include <cmath>
#include <stdexcept>

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/flower_grab/BixController.h"
#include "app/view/flower_grab/FlowerGrabFlower.h"
#include "app/view/flower_grab/FlowerGrabLeafEmitter.h"
#include "app/view/flower_grab/FlowerGrabParticleEmitter.h"
#include "app/view/flower_grab/FlowerManager.h"
#include "app/view/flower_grab/NunaController.h"
#include "cranix/assets/IAssetProvider.h"
#include "runtime/core/Context.h"
#include "runtime/core/Random.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/Multitouch.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/particles/BitmapRenderer.h"
#include "runtime/tween/Tweener.h"

namespace app {

namespace {

constexpr const char* SKIN_NAME = "FGGameSceneSkin";

// Points (0, 0) and (3, 4) give 25, so callers compare with a squared limit and need no square
// root.
double squaredDistance(runtime::Point a, runtime::Point b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

// setUp is kept out of the constructor because it calls shared_from_this, which works only once a
// shared_ptr owns the manager. If setUp throws, destroy undoes the part already done before the
// exception goes on to the caller.
std::shared_ptr<FlowerGrabGameManager> FlowerGrabGameManager::create(
    std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<runtime::DisplayObjectContainer> skin,
    std::shared_ptr<BixNunaConfig> config, std::shared_ptr<Interactivity> interactivity) {
    auto manager = std::make_shared<FlowerGrabGameManager>(std::move(assets), std::move(skin), std::move(config),
                                                           std::move(interactivity));
    try {
        manager->setUp();
    } catch (...) {
        manager->destroy();
        throw;
    }
    return manager;
}

// model_ is read from config_, because the config parameter has been moved from by then; config_
// must therefore be declared before model_ in the class. With no config, model_ is null.
FlowerGrabGameManager::FlowerGrabGameManager(std::shared_ptr<cranix::IAssetProvider> assets,
                                             std::shared_ptr<runtime::DisplayObjectContainer> skin,
                                             std::shared_ptr<BixNunaConfig> config,
                                             std::shared_ptr<Interactivity> interactivity)
    : assets_(std::move(assets)),
      skin_(std::move(skin)),
      config_(std::move(config)),
      interactivity_(std::move(interactivity)),
      model_(config_ ? config_->playerModel() : nullptr) {}

FlowerGrabGameManager::~FlowerGrabGameManager() { destroy(); }

// Easing with elapsed time t, start b, change c and duration d, which must not be 0. The shape is
// 0 at u = 0 and 1 at u = 1 (4.4 - 10.65 + 11.3 - 6.1 + 2.05), so a tween ends on its goal. At
// half time it is about 0.384, so less than half of the way is done.
double FlowerGrabGameManager::bez(double t, double b, double c, double d) {
    const double u = t / d;
    const double shape = (((4.4 * u - 10.65) * u + 11.3) * u - 6.1) * u * u + 2.05 * u;
    return b + c * shape;
}

// ---- set-up --------------------------------------------------------------------------

void FlowerGrabGameManager::setUp() {
    if (!skin_) throw std::invalid_argument(std::string(SKIN_NAME) + ": no skin");
    setScore(0);
    singlePlayer_ = !model_ || model_->isSinglePlayer();

    auto patch = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(requireChild("flowerPatch"));
    if (!patch) throw std::invalid_argument(std::string(SKIN_NAME) + ": \"flowerPatch\" holds no flowers");
    flowerManager = std::make_shared<FlowerManager>(patch);
    flowerManager->flowerOpenSignal->add([this] { flowerOpenSignal.dispatch(); });
    // The patch stays paused until enableUpdate releases it.
    flowerManager->pause();

    bixController = std::make_shared<BixController>(skin_);
    listenToControllers();
    nunaController = std::make_shared<NunaController>(std::dynamic_pointer_cast<runtime::MovieClip>(requireChild("nuna")));

    // Tween paths need no switching on: every tween reads the points of its goals.
    const auto area = config_ ? config_->applicationRect() : runtime::Rectangle{0, 0, 720, 440};
    particleRenderer = std::make_shared<runtime::particles::BitmapRenderer>(area);
    // A stamp layer is not hit by the pointer, so buttons it moves above keep working.
    skin_->addChild(particleRenderer);
    flowerParticlesEmitter = std::make_shared<FlowerGrabParticleEmitter>();
    leafParticleEmitter = std::make_shared<FlowerGrabLeafEmitter>();
    particleRenderer->addEmitter(flowerParticlesEmitter);
    particleRenderer->addEmitter(leafParticleEmitter);

    scanTargetSpots();
    // The number of spots is kept here because flowerTargets shrinks with each throw.
    collectionTarget = static_cast<int>(flowerTargets.size());
    if (collectionTarget == 0)
        throw std::runtime_error(std::string(SKIN_NAME) + ": no target spot (a child of class \"" + COLLECT_FLOWER +
                                 "\")");
    assets_->getClass(LOB_FLOWER);
    assets_->getClass(COLLECT_FLOWER);

    listenForReleases();
    // All three children are required in both modes: with one player they are only hidden, and
    // update goes on moving the marker.
    dunkButton_ = requireChild("dunkButton");
    dragMarker_ = requireChild("dragMarker");
    sliderRail_ = requireChild("sliderRail");
    if (singlePlayer_) {
        clear2PlayerUI();
    } else {
        init2PlayerUI();
    }
}

// Top-most first, so that throws, which take spots from the end, fill them
// from the bottom-most up.
void FlowerGrabGameManager::scanTargetSpots() {
    // Counting down keeps the index valid, since removing a child shifts only those above it,
    // which have already been visited.
    for (int i = skin_->numChildren() - 1; i >= 0; --i) {
        const auto child = skin_->getChildAt(i);
        // This is a substring test, so a class name with more text around COLLECT_FLOWER also
        // marks a spot.
        if (child->className().find(COLLECT_FLOWER) != std::string::npos) {
            flowerTargets.push_back({child->x(), child->y()});
            skin_->removeChild(child);
            continue;
        }
        if (const auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(child)) clip->gotoAndStop(1);
    }
}

// The start of the descent, the end of the ascent and leaving the screen need work here first; the
// other three signals are passed straight on. The lambdas capture this without owning it, which
// avoids an ownership cycle through bixController.
void FlowerGrabGameManager::listenToControllers() {
    auto& bix = *bixController;
    bix.descentStartedSignal->add([this] { onDescentStarted(); });
    bix.ascentCompleteSignal->add([this] { handleAscentComplete(); });
    bix.ascentStartedSignal->add([this] { ascentStartedSignal.dispatch(); });
    bix.offScreenSignal->add([this](double y) { handleBixOffScreen(y); });
    bix.flailingSignal->add([this] { flailingSignal.dispatch(); });
    bix.missedSignal->add([this] { missedSignal.dispatch(); });
}

// A release can arrive as a mouse or a touch event, so both lead to the same handler. The keys are
// kept for destroy to remove the listeners.
void FlowerGrabGameManager::listenForReleases() {
    const auto self = shared_from_this();
    mouseUpKey_ = skin_->addEventListener(runtime::MouseEvent::MOUSE_UP, self, &FlowerGrabGameManager::handleTouchUp);
    touchEndKey_ = skin_->addEventListener(runtime::TouchEvent::TOUCH_END, self, &FlowerGrabGameManager::handleTouchUp);
    runtime::Multitouch::useTouchPoints();
}

// With two players a dunk starts when the button is touched, not when the touch ends.
void FlowerGrabGameManager::init2PlayerUI() {
    dunkTouchKey_ = dunkButton_->addEventListener(runtime::TouchEvent::TOUCH_BEGIN, shared_from_this(),
                                                  &FlowerGrabGameManager::handleDunkButtonClick);
}

void FlowerGrabGameManager::clear2PlayerUI() {
    dunkButton_->setVisible(false);
    dragMarker_->setVisible(false);
    sliderRail_->setVisible(false);
}

// Set-up stops with the missing child's name in the message, so later code can use the result
// without a null check.
std::shared_ptr<runtime::DisplayObject> FlowerGrabGameManager::requireChild(const char* name) const {
    auto child = skin_->getChildByName(name);
    if (!child) throw std::invalid_argument(std::string(SKIN_NAME) + ": no child \"" + name + "\"");
    return child;
}

// ---- lifecycle -----------------------------------------------------------------------

void FlowerGrabGameManager::activate() {
    if (destroyed_) return;
    flowerManager->showFirstFlower();
    dunkEnabled = true;
}

// setUp must have finished first, since the controllers are not checked for null here; create sees
// to that.
void FlowerGrabGameManager::enableUpdate() {
    updateEnabled_ = true;
    if (destroyed_) return;
    bixController->enableUpdate();
    nunaController->enableUpdate();
    flowerManager->unpause();
}

void FlowerGrabGameManager::disableUpdate() {
    updateEnabled_ = false;
    if (destroyed_) return;
    bixController->disableUpdate();
    nunaController->disableUpdate();
    flowerManager->pause();
}

// Teardown can come from the owner, the destructor or a failed set-up, and the flag lets it run
// only once. Members are checked for null because set-up may have stopped part of the way through.
void FlowerGrabGameManager::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    updateEnabled_ = false;
    dunkEnabled = false;
    for (auto& flying : throws_) {
        // The tween is killed before its clip is removed, so a flight cut short does not go on to
        // a landing.
        flying.tween.kill();
        if (flying.clip && flying.clip->parent()) flying.clip->parent()->removeChild(flying.clip);
    }
    throws_.clear();
    if (flowerManager) flowerManager->destroy();
    if (skin_) {
        skin_->removeEventListener(runtime::MouseEvent::MOUSE_UP, mouseUpKey_);
        skin_->removeEventListener(runtime::TouchEvent::TOUCH_END, touchEndKey_);
    }
    if (dunkButton_) dunkButton_->removeEventListener(runtime::TouchEvent::TOUCH_BEGIN, dunkTouchKey_);
    for (auto* notifier : {&completeSignal, &flowerGrabSignal, &descentStartedSignal, &ascentStartedSignal,
                           &lobCompleteSignal, &flowerOpenSignal, &flailingSignal, &nunaWorried, &missedSignal,
                           &bixOffScreenSignal})
        notifier->removeAll();
    // This signal carries a bool, so its type differs from those in the list above and it cannot
    // join the loop.
    ascentCompleteSignal.removeAll();
    if (bixController) bixController->destroy();
    if (nunaController) nunaController->destroy();
    if (flowerParticlesEmitter) flowerParticlesEmitter->destroy();
    if (leafParticleEmitter) leafParticleEmitter->destroy();
}

// ---- per update ----------------------------------------------------------------------

void FlowerGrabGameManager::update() {
    if (!updateEnabled_ || destroyed_) return;
    auto& bix = *bixController;
    // Centres a marker whose origin is its left edge: a target of 300 and a width of 40 give x =
    // 280.
    dragMarker_->setX(bix.targetPosH() - dragMarker_->width() / 2);
    bix.update();
    flowerManager->update();
    const double progress = bix.xProgress();
    // The signal goes out on the update that crosses the limit from above, not while progress
    // stays below it. If the limit were 0.2, going from 0.25 to 0.15 would signal, but 0.15 to 0.1
    // would not. lastXProgress_ must therefore be stored after this test.
    if (progress < WORRIED_BELOW && lastXProgress_ > WORRIED_BELOW) nunaWorried.dispatch();
    nunaController->updateBixPosition(progress, bix.tailProgress());
    lastXProgress_ = progress;
    nunaController->update();
    // The grab test comes after Bix and the patch have been updated, so it compares positions from
    // the same update.
    if (state_ == STATE_CHECKING_FLOWER_PROXIMITY) checkFlowerProximity();
}

void FlowerGrabGameManager::checkFlowerProximity() {
    if (!bixController->skin()) return;
    const runtime::Point bix = inSkin(*bixController->skin());
    for (const auto& flower : flowerManager->flowers()) {
        // Tested on every pass because handleFlowerPicked marks a flower as held. One dunk thus
        // takes at most one flower, and with two in reach the first in the list wins.
        if (bixController->flowerCollected) return;
        if (!flower->available) continue;
        if (squaredDistance(inSkin(*flower->skin()), bix) < GRAB_DISTANCE_SQUARED) handleFlowerPicked(flower);
    }
}

// Direct children of the skin are already in its coordinates; deeper objects are converted through
// global ones. Without this, the distance between Bix and a flower nested in the patch would mix
// two coordinate systems. An object with no parent gives its own x and y.
runtime::Point FlowerGrabGameManager::inSkin(const runtime::DisplayObject& object) const {
    const auto parent = object.parent();
    if (!parent || parent == skin_.get()) return {object.x(), object.y()};
    return skin_->globalToLocal(parent->localToGlobal({object.x(), object.y()}));
}

// ---- input ---------------------------------------------------------------------------

void FlowerGrabGameManager::handleTouchUp(runtime::Event&) {
    if (singlePlayer_) dunk();
}

void FlowerGrabGameManager::handleDunkButtonClick(runtime::Event&) { dunk(); }

// Both kinds of input pass through this gate. BixController adds its own rule and starts a dunk
// only from STATE_USER_INPUT, so repeated requests during a dunk have no effect.
void FlowerGrabGameManager::dunk() {
    if (dunkEnabled && !destroyed_) bixController->dunk();
}

// ---- the round -----------------------------------------------------------------------

void FlowerGrabGameManager::onDescentStarted() {
    // The grab test stays on until handleAscentComplete changes the state, so a flower can be
    // caught on the way up as well as down.
    setState(STATE_CHECKING_FLOWER_PROXIMITY);
    descentStartedSignal.dispatch();
    if (interactivity_) interactivity_->dispatch(INTERACTION_DUNK);
}

void FlowerGrabGameManager::handleFlowerPicked(const std::shared_ptr<FlowerGrabFlower>& flower) {
    // The kind is copied because the flower may draw a new one before Bix is back up and the throw
    // needs it.
    currentCollectedFlowerRef = flower->currentFlowerRef;
    bixController->setFlowerCollected(*flower);
    flowerGrabSignal.dispatch();
    flowerManager->removeFlower(flower, true);
    // Tested before the score is raised, so this holds only for the first grab of the game.
    if (score() == 0) flowerManager->showNextFlower();
    setScore(score() + 1);
    // The score counts grabs, not landings: with a target of 5, the fifth grab closes the patch
    // while that flower has still to be thrown.
    if (score() >= collectionTarget) {
        flowerManager->stop();
        flowerManager->closeAll();
    }
    burstPetals(inSkin(*flower->skin()), currentCollectedFlowerRef);
}

void FlowerGrabGameManager::handleAscentComplete() {
    setState(STATE_HORIZONTAL_MOVEMENT);
    // lastScore is the score at the last throw. With score 3 and lastScore 2 a flower is thrown
    // and lastScore becomes 3; a miss on the next dunk finds 3 and 3 and reports false.
    if (lastScore < score() && !flowerTargets.empty()) {
        throwFlower(currentCollectedFlowerRef);
        lastScore = score();
        ascentCompleteSignal.dispatch(true);
    } else {
        ascentCompleteSignal.dispatch(false);
    }
}

void FlowerGrabGameManager::throwFlower(const std::string& kind) {
    auto clip = clipAtLabel(LOB_FLOWER, kind);
    // Bix's own x and y serve as the start without conversion because his clip is a direct child
    // of the skin.
    const auto& bix = *bixController->skin();
    clip->setX(bix.x());
    clip->setY(bix.y());
    skin_->addChild(clip);
    const double turn = runtime::Context::current().random().next();
    // A turn of 0 gives the full range to one side, 0.5 gives no rotation and 0.75 gives half the
    // range to the other side.
    clip->setRotation(-LOB_ROTATION_RANGE + 2 * LOB_ROTATION_RANGE * turn);
    // The spot is taken at the throw, not at the landing, so two flowers in the air never share a
    // goal. The list must not be empty, which handleAscentComplete checks.
    const runtime::Point spot = flowerTargets.back();
    flowerTargets.pop_back();
    // A two-point path: the first point pulls the curve up to the top edge
    // half way across, the second is the spot.
    const double controlX = bix.x() + (spot.x - bix.x()) / 2;
    // The callback holds weak pointers, so a flight does not keep the manager alive. The landing
    // is skipped if the manager or the clip is gone, or if the manager has been destroyed.
    const std::weak_ptr<FlowerGrabGameManager> weak = weak_from_this();
    const std::weak_ptr<runtime::MovieClip> thrown = clip;
    runtime::TweenOptions options;
    options.ease = runtime::Easing::fromPenner(&FlowerGrabGameManager::bez);
    options.bezier = runtime::BezierPath::Mode::ControlPoints;
    options.onComplete = [weak, thrown, kind] {
        const auto self = weak.lock();
        const auto flown = thrown.lock();
        if (self && flown && !self->destroyed_) self->onLobComplete(flown, kind);
    };
    // From Bix at x = 100 to a spot at x = 500, the control point is (300, 0).
    auto tween = runtime::Tweener::current().to(
        clip, THROW_SECONDS, {{runtime::tweenX, spot.x, {controlX}}, {runtime::tweenY, spot.y, {0.0}}}, options);
    throws_.push_back({clip, tween});
}

void FlowerGrabGameManager::onLobComplete(const std::shared_ptr<runtime::MovieClip>& thrown, const std::string& kind) {
    std::erase_if(throws_, [&](const Throw& flying) { return flying.clip == thrown; });
    auto landed = clipAtLabel(COLLECT_FLOWER, kind);
    // The landed clip takes over the rotation and position of the thrown one before that is
    // removed, so the flower does not jump when the clips are swapped.
    landed->setRotation(thrown->rotation());
    skin_->addChild(landed);
    landed->setX(thrown->x());
    landed->setY(thrown->y());
    skin_->removeChild(thrown);
    // Adding the renderer again moves it to the top, so petals are drawn over the flower just
    // added.
    skin_->addChild(particleRenderer);
    burstPetals({landed->x(), landed->y()}, kind);
    // Landings, not the score, end the game: a fast re-dunk can grab the last
    // flower while the one before is still in the air.
    if (++landings_ >= collectionTarget) {
        handleAllPicked();
    } else {
        // The last landing sends completeSignal instead of this one.
        lobCompleteSignal.dispatch();
    }
}

void FlowerGrabGameManager::handleAllPicked() {
    // Dunks are switched off before the signal, so a listener cannot start another one through
    // this manager.
    dunkEnabled = false;
    completeSignal.dispatch();
}

void FlowerGrabGameManager::handleBixOffScreen(double y) {
    // The factories copy the assets pointer instead of capturing this, so they do not depend on
    // the manager's lifetime.
    leafParticleEmitter->setParticleSkins({[assets = assets_] { return assets->getClass("FGLeafParticle1"); },
                                           [assets = assets_] { return assets->getClass("FGLeafParticle2"); },
                                           [assets = assets_] { return assets->getClass("FGLeafParticle3"); }});
    leafParticleEmitter->setX(LEAF_BURST_X);
    leafParticleEmitter->setY(y);
    leafParticleEmitter->start();
    bixOffScreenSignal.dispatch();
}

// Kind "b" gives the class names FlowerParticle1_B, FlowerParticle2_B and FlowerParticle3_B.
void FlowerGrabGameManager::burstPetals(runtime::Point at, const std::string& kind) {
    std::string upper = kind;
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (auto& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    std::vector<runtime::ChildFactory> petals;
    for (const char* number : {"1", "2", "3"}) {
        const std::string name = std::string("FlowerParticle") + number + "_" + upper;
        petals.push_back([assets = assets_, name] { return assets->getClass(name); });
    }
    flowerParticlesEmitter->setParticleSkins(petals);
    flowerParticlesEmitter->setX(at.x);
    flowerParticlesEmitter->setY(at.y);
    flowerParticlesEmitter->start();
}

// The kind doubles as the frame label, so the thrown and the landed clip both need frames labelled
// "a", "b" and "c".
std::shared_ptr<runtime::MovieClip> FlowerGrabGameManager::clipAtLabel(const char* className,
                                                                       const std::string& label) const {
    auto clip = assets_->getClip(className);
    clip->gotoAndStop(label);
    return clip;
}

// Returns a list of its own, which later throws and landings do not change.
std::vector<std::shared_ptr<runtime::MovieClip>> FlowerGrabGameManager::flowersInFlight() const {
    std::vector<std::shared_ptr<runtime::MovieClip>> clips;
    for (const auto& flying : throws_) clips.push_back(flying.clip);
    return clips;
}

// Keeps the player model's score, which the audio controller reads, equal to the manager's. The
// score must not be negative, since the cast to unsigned would turn -1 into a huge number.
void FlowerGrabGameManager::setScore(int score) {
    score_ = score;
    if (model_) model_->setScore(static_cast<unsigned>(score));
}

}  // namespace app
