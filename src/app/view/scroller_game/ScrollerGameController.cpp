/*
 * Builds a side-scroller around a level, then carries touches, contacts and reactions between its
 * parts. init runs the build steps, and the objects registered on the way land in two managers
 * that pass update and destroy on to them. A begin contact goes through handleContact to the
 * object met; its contactSignal comes back through wire to a reaction, which changes the holder,
 * the character or the score and may raise a notifier. activate turns on touch input and
 * enableUpdate the frames, in separate calls. destroy sets destroyed_, which silences contact
 * callbacks still held elsewhere.
 */
#include "app/view/scroller_game/ScrollerGameController.h"

#include <stdexcept>

#include "app/main.h"
#include "app/model/PlayerModel.h"
#include "app/view/common/particles/DynamicTypedParticleManager.h"
#include "app/view/scroller_game/Character.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/camera/CameraView2D.h"
#include "app/view/scroller_game/camera/TileableSkyBoxLayer.h"
#include "app/view/scroller_game/collectables/Collectable.h"
#include "app/view/scroller_game/input/KeyInputManager.h"
#include "app/view/scroller_game/obstacles/AnimatingObstacle.h"
#include "app/view/scroller_game/obstacles/StaticObstacle.h"
#include "app/view/scroller_game/particles/EjectLeafParticleManager.h"
#include "app/view/scroller_game/particles/ParticleTrailManager.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "app/view/scroller_game/sensors/BoostSensor.h"
#include "app/view/scroller_game/sensors/EndLevelSensor.h"
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"
#include "app/view/scroller_game/tiles/AnimatingTile.h"
#include "app/view/scroller_game/tiles/Background.h"
#include "app/view/scroller_game/tiles/Foreground.h"
#include "cranix/assets/IAssetProvider.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Multitouch.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/particles/DisplayObjectRenderer.h"
#include "utils/log/Debug.h"

namespace app {

using runtime::Event;
using runtime::TouchEvent;

// Built on the first call and kept, so the returned reference stays valid. initParticles registers
// each pair as one kind with its one or two image makers.
const std::vector<std::pair<std::string, std::vector<std::string>>>& ScrollerGameController::pickupBurstKinds() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"cheese", {"CollectableParticlesCheese1", "CollectableParticlesCheese2"}},
        {"chocolate", {"CollectableParticlesChoc1", "CollectableParticlesChoc2"}},
        {"Strawberry", {"CollectableParticlesJam1", "CollectableParticlesJam2"}},
        {"ketchup", {"CollectableParticlesKetchup1", "CollectableParticlesKetchup2"}},
        {"lettuce", {"CollectableParticlesOrange1"}},
        {"Melon", {"CollectableParticlesMelon1", "CollectableParticlesMelon2"}},
        {"onion", {"CollectableParticlesOnion1", "CollectableParticlesOnion2"}},
        {"Peanut", {"CollectableParticlesPeanut1", "CollectableParticlesPeanut2"}},
        {"pineapple", {"CollectableParticlesPineapple1", "CollectableParticlesPineapple2"}},
        {"Guava", {"CollectableParticlesGuava1", "CollectableParticlesGuava2"}},
        {"Lemon", {"CollectableParticlesLemon1", "CollectableParticlesLemon2"}},
        {"Orange", {"CollectableParticlesOrange1", "CollectableParticlesOrange2"}},
        {"Apple", {"CollectableParticlesApple1", "CollectableParticlesApple2"}},
        {"Radish", {"CollectableParticlesRadish1", "CollectableParticlesRadish2"}},
    };
    return kinds;
}

std::vector<ScrollerGameController::ImageClass> ScrollerGameController::imageClasses(
    const std::shared_ptr<cranix::IAssetProvider>& assets, const std::vector<std::string>& names) {
    std::vector<ImageClass> out;
    for (const std::string& name : names) {
        assets->getClass(name);
        // Each maker holds its own share of the provider, which therefore lives as long as any
        // maker does.
        out.push_back([assets, name] { return assets->getClass(name); });
    }
    return out;
}

ScrollerGameController::ScrollerGameController(std::shared_ptr<World> level,
                                               std::shared_ptr<cranix::IAssetProvider> assets)
    : level_(std::move(level)), assets(std::move(assets)) {
    setClassName("ScrollerGameController");
    // Tied to the raw this, because shared_from_this cannot be used inside a constructor.
    addEventListener(Event::ADDED_TO_STAGE, this, &ScrollerGameController::onAddedToStage);
}

ScrollerGameController::~ScrollerGameController() = default;

void ScrollerGameController::onAddedToStage(Event& event) {
    if (event.target() != this || built_ || destroyed_) return;
    removeEventListener(Event::ADDED_TO_STAGE, this, &ScrollerGameController::onAddedToStage);
    // Set before init, so a build that throws is not tried again at the next arrival on stage.
    // built() therefore tells that a build was begun, not that it succeeded.
    built_ = true;
    // A level that lacks what the game needs is a fault of its art: it is
    // traced, and the game stays unbuilt rather than taking the screen down.
    try {
        init();
    } catch (const std::exception& error) {
        runtime::Trace::write(std::string("The side-scroller level cannot be built: ") + error.what());
    }
}

// The order matters. The particle managers must exist before initCharacter and initLevelObjects
// hand them out, tracking needs both camera and character, and the parallax layers are made from
// the tile maps that initLevelObjects fills. An override must leave the same things ready for the
// steps after it.
void ScrollerGameController::init() {
    initCamera();
    initParticles();
    initCharacter();
    initTracking();
    initLevelObjects();
    initSkyBoxLayers();
    initInteractions();
}

// Needs the stage, which is dereferenced here, so it cannot run before the controller is on it.
// The level ends up inside the camera's container, and destroy takes it out again.
void ScrollerGameController::initCamera() {
    camera_ = std::make_shared<CameraView2D>(*stage(), SORT_CHILDREN_BY_Y, cameraZOffset());
    camera_->zBuffer().setContainer(level_);
    registerObject(camera_);
    addChild(camera_);
    camera_->containerClip()->addChild(level_);
}

// The trail is drawn in the level itself, while pickup bursts and leaves go into the level's child
// "leafContainer_top", each with a renderer of its own.
void ScrollerGameController::initParticles() {
    auto leafContainer = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(
        requireLevelChild("leafContainer_top"));
    if (!leafContainer) throw std::runtime_error(level_->className() + ": \"leafContainer_top\" is no container");
    particleRenderer = std::make_shared<runtime::particles::DisplayObjectRenderer>();
    level_->addChild(particleRenderer);
    // Without trail images trailManager stays null, which initCharacter and destroy allow for. The
    // view must therefore fill the list before the controller reaches the stage; images added
    // later make no trail.
    if (!trailParticleSprites.empty()) {
        trailManager = std::make_shared<ParticleTrailManager>(trailParticleSprites, particleRenderer);
        level_->addChild(trailManager);
    }
    auto burstRenderer = std::make_shared<runtime::particles::DisplayObjectRenderer>();
    leafContainer->addChild(burstRenderer);
    // Starts with no images of its own; the loop below adds them kind by kind.
    pickupBurstManager = std::make_shared<DynamicTypedParticleManager>(std::vector<ImageClass>{}, burstRenderer);
    for (const auto& [kind, names] : pickupBurstKinds())
        pickupBurstManager->registerParticleArrayClasses(kind, imageClasses(assets, names));
    leafContainer->addChild(pickupBurstManager);
    auto leafRenderer = std::make_shared<runtime::particles::DisplayObjectRenderer>();
    leafContainer->addChild(leafRenderer);
    leafManager = std::make_shared<EjectLeafParticleManager>(leafParticleSprites, leafRenderer);
    leafContainer->addChild(leafManager);
}

void ScrollerGameController::initCharacter() {
    keyInput = std::make_shared<KeyInputManager>(std::static_pointer_cast<runtime::Stage>(stage()->shared_from_this()));
    registerObject(keyInput);
    character_ = std::dynamic_pointer_cast<Character>(requireLevelChild("character"));
    // A child of that name but of another type fails here, a missing one already in
    // requireLevelChild. Both exceptions end as a trace in onAddedToStage, with the later build
    // steps left out.
    if (!character_) throw std::runtime_error(level_->className() + ": \"character\" is no Character");
    if (playerModel_) character_->setIsSinglePlayer(playerModel_->isSinglePlayer());
    if (character_->onBoostSignal)
        character_->onBoostSignal->add(std::static_pointer_cast<ScrollerGameController>(shared_from_this()),
                                       &ScrollerGameController::handleBoostSignal);
    if (trailManager) character_->setParticleManager(trailManager);
    registerObject(character_);
}

void ScrollerGameController::initTracking() { camera_->trackTarget(character_, 0.1, 300, 0, false, true); }

void ScrollerGameController::initLevelObjects() {
    const auto children = level_->children();
    // Goes from the last child to the first, and a later find overwrites an earlier one. If two
    // front backgrounds both have index 3, the one that comes first in the level's child list is
    // kept; the same holds for the animating strip.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto holder = std::dynamic_pointer_cast<ContainerClip>(*child)) {
            initRigidBody(holder);
        } else if (auto background = std::dynamic_pointer_cast<Background>(*child)) {
            // Only depths 0 and 1 have a layer. A background of any other depth stays a plain
            // child of the level and gets no parallax.
            if (background->depth == 0) frontBackgrounds[background->index] = background;
            else if (background->depth == 1) midBackgrounds[background->index] = background;
        } else if (auto foreground = std::dynamic_pointer_cast<Foreground>(*child)) {
            foregrounds[foreground->index] = foreground;
        } else if (auto strip = std::dynamic_pointer_cast<AnimatingTile>(*child)) {
            animatingTile = strip;
        }
    }
}

// A holder may contain several level objects, and each is wired by the first type it matches. Only
// the holder itself is registered with the managers, whatever it contains, so that its animation
// is updated and destroyed with the game.
void ScrollerGameController::initRigidBody(const Holder& container) {
    const auto children = container->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        runtime::DisplayObject* object = child->get();
        if (auto* pickup = dynamic_cast<Collectable*>(object)) initCollectable(*pickup);
        else if (auto* boost = dynamic_cast<BoostSensor*>(object)) initBoostSensor(*boost);
        else if (auto* bush = dynamic_cast<SpeedReductionSensor*>(object)) initSpeedReductionSensor(*bush);
        else if (auto* end = dynamic_cast<EndLevelSensor*>(object)) initEndLevelSensor(*end);
        else if (auto* rock = dynamic_cast<StaticObstacle*>(object)) initStaticObstacle(*rock);
        else if (auto* lift = dynamic_cast<AnimatingObstacle*>(object)) initAnimatingObstacle(*lift);
    }
    registerObject(container);
}

template <class Object>
void ScrollerGameController::wire(Object& object,
                                  void (ScrollerGameController::*handler)(const std::string&, const Holder&)) {
    if (!object.contactSignal) return;
    // The controller owns the level and so, through it, the object and its signal; a strong
    // pointer in the listener would close a cycle and keep them all alive. The destroyed_ test
    // covers the time when the controller is destroyed but still referenced. The handler is called
    // through a member pointer, so a virtual one reaches the subclass's override.
    const std::weak_ptr<ScrollerGameController> weak =
        std::static_pointer_cast<ScrollerGameController>(shared_from_this());
    object.contactSignal->add([weak, handler](const std::string& name, const Holder& container) {
        if (const auto self = weak.lock(); self && !self->destroyed_) ((*self).*handler)(name, container);
    });
}

void ScrollerGameController::initCollectable(Collectable& collectable) {
    wire(collectable, &ScrollerGameController::onCollectablePickUp);
    collectable.setParticleManager(pickupBurstManager);
}

void ScrollerGameController::initBoostSensor(BoostSensor& sensor) { wire(sensor, &ScrollerGameController::onBoostHit); }

// Shares onObstacleHit with both obstacle types; the instance name passed along is what tells them
// apart there.
void ScrollerGameController::initSpeedReductionSensor(SpeedReductionSensor& sensor) {
    wire(sensor, &ScrollerGameController::onObstacleHit);
    sensor.leafEmitter = leafManager;
}

void ScrollerGameController::initEndLevelSensor(EndLevelSensor& sensor) {
    wire(sensor, &ScrollerGameController::onEndLevelSensorHit);
}

void ScrollerGameController::initStaticObstacle(StaticObstacle& obstacle) {
    wire(obstacle, &ScrollerGameController::onObstacleHit);
}

void ScrollerGameController::initAnimatingObstacle(AnimatingObstacle& obstacle) {
    wire(obstacle, &ScrollerGameController::onObstacleHit);
}

std::shared_ptr<TileableSkyBoxLayer> ScrollerGameController::layerOf(double speed, const auto& tiles) const {
    auto layer = std::make_shared<TileableSkyBoxLayer>(speed);
    // The map is ordered by index, so tiles join the layer in ascending order however they were
    // found: indexes met as 2, 0, 1 are added as 0, 1, 2.
    for (const auto& [index, tile] : tiles) layer->addTile(tile);
    return layer;
}

void ScrollerGameController::initSkyBoxLayers() {
    if (animatingTile) camera_->setBackgroundClip(animatingTile);
    // A level without tiles of some kind still gets that layer, only empty, so the camera is
    // always given three.
    frontBackgroundLayer = layerOf(1, frontBackgrounds);
    midBackgroundLayer = layerOf(0.6, midBackgrounds);
    foregroundLayer = layerOf(1.35, foregrounds);
    camera_->addBackgroundSkyBoxLayer(frontBackgroundLayer);
    camera_->addBackgroundSkyBoxLayer(midBackgroundLayer);
    camera_->addForegroundSkyBoxLayer(foregroundLayer);
}

void ScrollerGameController::initInteractions() {
    runtime::PhysicsSpace* space = level_->world();
    // Without a physics space no contacts are heard. contactSpace_ then stays null, and destroy
    // has nothing to take back.
    if (!space) return;
    contactSpace_ = space;
    const std::weak_ptr<ScrollerGameController> weak =
        std::static_pointer_cast<ScrollerGameController>(shared_from_this());
    const auto route = [weak](const runtime::PhysicsContact& contact) {
        if (const auto self = weak.lock(); self && !self->destroyed_) self->handleContact(contact);
    };
    // A listener hears one kind of contact, so the same route is added once for collisions and
    // once for sensors. Both keys are kept, since destroy needs them to remove the listeners.
    for (const auto kind : {runtime::ContactKind::Collision, runtime::ContactKind::Sensor})
        contactListeners_.push_back(space->addBeginListener(level_->CB_PLAYER, level_->CB_COLLIDER, kind, route));
}

// Either pointer may be null: registerObject casts to both interfaces, and an object joins just
// the managers whose interface it has.
void ScrollerGameController::registerParts(const std::shared_ptr<cranix::IUpdatable>& updatable,
                                           const std::shared_ptr<cranix::IDestroyable>& destroyable) {
    if (updatable) updateManager->registerObject(updatable);
    if (destroyable) destroyableManager->registerObject(destroyable);
}

void ScrollerGameController::unregisterParts(const std::shared_ptr<cranix::IUpdatable>& updatable,
                                             const std::shared_ptr<cranix::IDestroyable>& destroyable) {
    if (updatable) updateManager->unregister(updatable);
    if (destroyable) destroyableManager->unregister(destroyable);
}

std::shared_ptr<runtime::DisplayObject> ScrollerGameController::requireLevelChild(const std::string& name) const {
    auto child = level_->getChildByName(name);
    if (!child) throw std::runtime_error(level_->className() + ": no child \"" + name + "\"");
    return child;
}

// Play

void ScrollerGameController::activate() {
    if (destroyed_) return;
    if (playerModel_) playerModel_->setScore(0);
    // Null when the build failed or has not happened yet; the score is reset and touches are
    // listened to all the same.
    if (character_) character_->start();
    runtime::Multitouch::useTouchPoints();
    listenToTouches();
}

void ScrollerGameController::listenToTouches() {
    const auto self = std::static_pointer_cast<ScrollerGameController>(shared_from_this());
    addEventListener(TouchEvent::TOUCH_BEGIN, self, &ScrollerGameController::onTouchBegin);
    // Heard on the stage: a drag that ends over another object (the pause
    // button) still ends, so the next drag does not start from its last y.
    if (runtime::Stage* s = stage()) {
        // Remembered because the controller may have left the stage by the time it is destroyed,
        // and stage() could then no longer lead to the listener. The weak pointer does not keep
        // the stage alive.
        touchStage_ = std::static_pointer_cast<runtime::Stage>(s->shared_from_this());
        s->addEventListener(TouchEvent::TOUCH_END, self, &ScrollerGameController::onTouchEnd);
    }
}

void ScrollerGameController::stopListeningToTouches() {
    removeEventListener(TouchEvent::TOUCH_BEGIN, this, &ScrollerGameController::onTouchBegin);
    removeEventListener(TouchEvent::TOUCH_MOVE, this, &ScrollerGameController::onTouchMove);
    if (const auto s = touchStage_.lock())
        s->removeEventListener(TouchEvent::TOUCH_END, this, &ScrollerGameController::onTouchEnd);
    touchStage_.reset();
}

void ScrollerGameController::onTouchBegin(TouchEvent& event) {
    // Moves are heard only from the first touch on, so earlier ones never reach the character. The
    // listener stays after the touch ends, and the flag keeps later touches from adding it again.
    if (!listeningToMoves_) {
        listeningToMoves_ = true;
        addEventListener(TouchEvent::TOUCH_MOVE, std::static_pointer_cast<ScrollerGameController>(shared_from_this()),
                         &ScrollerGameController::onTouchMove);
    }
    // Changes stage pixels to the game's units: at a scale of 2, a touch at stage y 600 reaches
    // the character as 300. Moves are divided the same way, so the distances between them agree.
    if (character_) character_->onTouchDown(event.stageY() / main::scaleFactor);
}

void ScrollerGameController::onTouchMove(TouchEvent& event) {
    if (character_) character_->onTouchMoved(event.stageY() / main::scaleFactor);
}

void ScrollerGameController::onTouchEnd(TouchEvent&) {
    if (character_) character_->onTouchUp();
}

void ScrollerGameController::update() {
    if (updateEnabled_) updateManager->update();
}

void ScrollerGameController::enableUpdate() {
    updateEnabled_ = true;
    updateManager->enableUpdate();
    // The character's fixed steps come from the World's frames, not from updateManager, so the
    // level has to be paused and resumed together with the manager or the character would go on
    // moving alone.
    level_->paused = false;
}

void ScrollerGameController::disableUpdate() {
    updateEnabled_ = false;
    updateManager->disableUpdate();
    if (level_) level_->paused = true;
}

// Contacts and reactions

void ScrollerGameController::handleContact(const runtime::PhysicsContact& contact) {
    // The listeners name the player's type first and the collider's second, so contact.second is
    // the object met. The shared pointer keeps that object alive until its handling is over, even
    // if a reaction removes it. When no object is found, the casts below all fail and only the
    // character hears of the contact.
    const auto self = BodyUserData::selfOf(contact.second);
    if (character_) character_->handleContact(contact);
    if (auto* rock = dynamic_cast<StaticObstacle*>(self.get())) rock->handleContact(contact);
    else if (auto* lift = dynamic_cast<AnimatingObstacle*>(self.get())) lift->handleContact(contact);
    else if (auto* sensor = dynamic_cast<Sensor*>(self.get())) sensor->handleSensorContact(contact);
}

void ScrollerGameController::onCollectablePickUp(const std::string& name, const Holder& container) {
    // Raised before the notifier goes out, so its listeners read the new total: with a score of 4,
    // they see 5.
    if (playerModel_) playerModel_->setScore(playerModel_->score() + 1);
    if (container) {
        container->setState(ContainerClip::STATE_HIT);
        // Does not stop the hit just started; the flag is read when the hit ends, and then keeps
        // the holder from going back to idle.
        container->disable();
    }
    if (character_) character_->onCollectableCollected(name);
    // The local copy keeps the signal alive through the dispatch even if a listener destroys the
    // controller, which resets the member. The other notifiers are raised in the same way.
    if (const auto signal = collectableCollectedSignal) signal->dispatch();
}

void ScrollerGameController::onObstacleHit(const std::string& name, const Holder& container) {
    // Unlike a pickup's holder, this one stays enabled, so it returns to idle and can play its hit
    // again. A second contact during the hit does not restart it.
    if (container) container->setState(ContainerClip::STATE_HIT);
    if (character_) character_->onObstacleHit(name);
    if (const auto signal = obstacleHitSignal) signal->dispatch(name);
}

// Does not raise boostHitSignal. That happens in handleBoostSignal, when the character itself
// reports a boost through onBoostSignal.
void ScrollerGameController::onBoostHit(const std::string& name, const Holder& container) {
    utils::Debug::log("game controller  onBoostHit - " + name);
    if (container) container->setState(ContainerClip::STATE_HIT);
    if (character_) character_->onBoostHit(name);
}

void ScrollerGameController::onEndLevelSensorHit(const std::string&, const Holder&) {
    if (character_) character_->onGameComplete();
    // This runs inside a physics contact, and listeners may take the level down, so the dispatch
    // is handed to the World to run outside the step. The signal is captured by value, so the
    // callback needs nothing from the controller. If destroy comes first, the signal has been
    // emptied and the dispatch reaches nobody.
    level_->doOutsideTimeStep([signal = gameCompleteSignal] {
        if (signal) signal->dispatch();
    });
}

void ScrollerGameController::handleBoostSignal() {
    if (const auto signal = boostHitSignal) signal->dispatch();
}

// Teardown

void ScrollerGameController::dropNotifiers() {
    // Emptied before being reset, because copies may live on, as in the callback of
    // onEndLevelSensorHit. obstacleHitSignal has another type and cannot join this loop.
    for (auto* signal : {&collectableCollectedSignal, &boostHitSignal, &gameCompleteSignal}) {
        if (*signal) (*signal)->removeAll();
        signal->reset();
    }
    if (obstacleHitSignal) obstacleHitSignal->removeAll();
    obstacleHitSignal.reset();
}

void ScrollerGameController::destroy() {
    if (destroyed_) return;
    // Set first, so that a nested call returns at once and contact callbacks do nothing during the
    // rest of the teardown.
    destroyed_ = true;
    updateEnabled_ = false;
    removeEventListener(Event::ADDED_TO_STAGE, this, &ScrollerGameController::onAddedToStage);
    stopListeningToTouches();
    dropNotifiers();
    // contactSpace_ is a plain pointer and does not keep the space alive. It is used only while
    // the level still has that same space; otherwise the keys are just forgotten.
    if (contactSpace_ && level_ && level_->world() == contactSpace_)
        for (const auto& key : contactListeners_) contactSpace_->removeBeginListener(key);
    contactListeners_.clear();
    contactSpace_ = nullptr;
    // Done before the managers, with which the camera is registered, are destroyed. A level that
    // has since been moved to another parent is left where it is.
    if (camera_ && level_ && level_->parent() == camera_->containerClip().get())
        camera_->containerClip()->removeChild(level_);
    updateManager->destroy();
    destroyableManager->destroy();
    // The layers and the trail manager were never registered with destroyableManager, so they are
    // destroyed by hand. Any of them is null if the build stopped early.
    for (const auto& layer : {frontBackgroundLayer, midBackgroundLayer, foregroundLayer})
        if (layer) layer->destroy();
    if (trailManager) trailManager->destroy();
    frontBackgrounds.clear();
    midBackgrounds.clear();
    foregrounds.clear();
    playerModel_.reset();
}

}  // namespace app
