/*
 * Wires the level's two characters and its fruits, and turns what happens to them into score and
 * signals. A fruit is handled in two stages: onCollectablePickUp() only reports a contact, and
 * onCollectableResolved() later destroys the fruit, scores a catch and tells the listeners. The
 * set-up methods extend the base class's, so the order around each base call matters. Handlers
 * copy a signal before dispatching it, since a listener may call destroy(), which resets the
 * members.
 */
#include "app/view/flying_squirrel/FlyingSquirrelGameController.h"

#include <stdexcept>

#include "app/model/PlayerModel.h"
#include "app/view/flying_squirrel/FlyingSquirrelCollectable.h"
#include "app/view/flying_squirrel/RunningCharacter.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/camera/CameraView2D.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"

namespace app {

FlyingSquirrelGameController::FlyingSquirrelGameController(std::shared_ptr<World> level,
                                                           std::shared_ptr<cranix::IAssetProvider> assets)
    : ScrollerGameController(std::move(level), std::move(assets)) {
    setClassName("FlyingSquirrelGameController");
}

FlyingSquirrelGameController::~FlyingSquirrelGameController() = default;

void FlyingSquirrelGameController::init() {
    // Needed before the base init(), because initRigidBody() moves art into treeCont_ without
    // checking it.
    treeCont_ = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(requireLevelChild("treeCont"));
    if (!treeCont_) throw std::runtime_error(level_->className() + ": \"treeCont\" is no container");
    ScrollerGameController::init();
}

void FlyingSquirrelGameController::initCharacter() {
    ScrollerGameController::initCharacter();
    runner_ = std::dynamic_pointer_cast<RunningCharacter>(requireLevelChild("runningCharacter"));
    if (!runner_) throw std::runtime_error(level_->className() + ": \"runningCharacter\" is no RunningCharacter");
    runner_->setCharacterToTrack(character_);
    if (playerModel_) runner_->setIsSinglePlayer(playerModel_->isSinglePlayer());
    // shared_from_this() needs a shared_ptr that already owns the controller, so this cannot be
    // called from the constructor.
    runner_->addEventListener(RunningCharacter::PANTING,
                              std::static_pointer_cast<FlyingSquirrelGameController>(shared_from_this()),
                              &FlyingSquirrelGameController::onNunaPanting);
    runner_->cameraView = camera_;
    registerObject(runner_);
}

void FlyingSquirrelGameController::onNunaPanting(runtime::Event&) {
    if (const auto signal = nunaPantingSignal) signal->dispatch();
}

void FlyingSquirrelGameController::initRigidBody(const Holder& container) {
    const auto bg = container->getChildByName("bg");
    bool bush = false;
    // Only direct children count: a sensor nested deeper does not make the container a bush.
    for (const auto& child : container->children()) bush = bush || dynamic_cast<SpeedReductionSensor*>(child.get());
    if (bg && bush) {
        // The art leaves its container, so its place is rebuilt from the container's: at (300,
        // 400) with a bg 120 high it goes to (300, 340). These values are used in treeCont_
        // without conversion, which relies on the container's parent and treeCont_ sharing origin
        // and scale.
        const double x = container->x();
        const double y = container->y() - bg->height() / 2;
        container->removeChild(bg);
        treeCont_->addChild(bg);
        bg->setX(x);
        bg->setY(y);
    }
    ScrollerGameController::initRigidBody(container);
}

void FlyingSquirrelGameController::initCollectable(Collectable& collectable) {
    auto* fruit = dynamic_cast<FlyingSquirrelCollectable*>(&collectable);
    if (!fruit) {
        throw std::runtime_error(level_->className() + ": the pickup \"" + collectable.name() + "\" (" +
                                 collectable.className() + ") is no FlyingSquirrelCollectable");
    }
    ScrollerGameController::initCollectable(collectable);
    if (!fruit->awaitingDesructionSignal) return;
    // Held weakly: the fruit's signal stores this listener, and a strong pointer in it would keep
    // the controller alive as long as the fruit.
    const std::weak_ptr<FlyingSquirrelGameController> weak =
        std::static_pointer_cast<FlyingSquirrelGameController>(shared_from_this());
    fruit->awaitingDesructionSignal->addOnce([weak](std::shared_ptr<FlyingSquirrelCollectable> pickup) {
        // Testing playerModel_ here is what lets onCollectableResolved() use it unchecked.
        if (const auto self = weak.lock(); self && self->playerModel_) self->onCollectableResolved(pickup);
    });
}

void FlyingSquirrelGameController::onCollectablePickUp(const std::string& name, const Holder& container) {
    if (container) {
        container->setState(ContainerClip::STATE_HIT);
        container->disable();
    }
    if (character_) character_->onCollectableCollected(name);
    if (const auto signal = collectableCollectedSignal) signal->dispatch();
}

void FlyingSquirrelGameController::onCollectableResolved(const std::shared_ptr<FlyingSquirrelCollectable>& pickup) {
    // The holder and the result are read first, so that nothing is asked of the pickup after its
    // destroy().
    const auto holder = LevelObject::holderOf(*pickup);
    const bool caught = pickup->caught;
    pickup->destroy();
    if (holder && holder->parent()) holder->parent()->removeChild(holder.get());
    if (caught) {
        // Raised before the signal, so a listener that reads the score finds the new one; a miss
        // leaves it alone.
        playerModel_->setScore(playerModel_->score() + 1);
        if (const auto signal = collectableCaughtSignal) signal->dispatch();
    } else if (const auto signal = collectableMissedSignal) {
        signal->dispatch();
    }
}

void FlyingSquirrelGameController::onBoostHit(const std::string& name, const Holder& container) {
    if (container) container->setState(ContainerClip::STATE_HIT);
    if (character_) character_->onBoostHit(name);
    if (const auto signal = boostHitSignal) signal->dispatch();
}

void FlyingSquirrelGameController::onEndLevelSensorHit(const std::string&, const Holder&) {
    // Both characters are told before the signal goes out, as its listeners may take the level
    // down.
    if (character_) character_->onGameComplete();
    if (runner_) runner_->onGameComplete();
    if (const auto signal = gameCompleteSignal) signal->dispatch();
}

void FlyingSquirrelGameController::destroy() {
    ScrollerGameController::destroy();
    // Goes over pointers to the members, because resetting copies would leave the members
    // themselves set.
    for (auto* signal : {&collectableCaughtSignal, &collectableMissedSignal, &nunaPantingSignal}) {
        if (*signal) (*signal)->removeAll();
        signal->reset();
    }
    // Has to come before runner_ is reset, which would lose the way to the listener added in
    // initCharacter().
    if (runner_) runner_->removeEventListener(RunningCharacter::PANTING, this, &FlyingSquirrelGameController::onNunaPanting);
    runner_.reset();
    treeCont_.reset();
}

}  // namespace app
