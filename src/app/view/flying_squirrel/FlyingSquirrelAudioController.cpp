/*
 * Turns the game controller's signals into effects and occasional praise. init() adds three
 * signals to those the base class sets up, and the handlers play their effect first, some then
 * drawing a chance for an extra voice. A caught fruit is heard through two handlers: its contact
 * plays the collected effect, and the catch effect follows once the game controller has scored it.
 */
#include "app/view/flying_squirrel/FlyingSquirrelAudioController.h"

#include "app/view/flying_squirrel/FlyingSquirrelGameController.h"
#include "cranix/audio/AudioPlaybackManager.h"

namespace app {

FlyingSquirrelAudioController::FlyingSquirrelAudioController(
    Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
    std::shared_ptr<FlyingSquirrelGameController> gameController, std::shared_ptr<BixNunaConfig> config)
    : ScrollerGameSceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID),
                                       std::move(gameController), std::move(config)) {}

void FlyingSquirrelAudioController::init() {
    ScrollerGameSceneAudioController::init();
    const auto game = std::dynamic_pointer_cast<FlyingSquirrelGameController>(gameController);
    // With a game controller of another type, the base's set-up stands and the three signals below
    // are left out.
    if (!game) return;
    // The callbacks receive the base type, so this downcast relies on listen() passing back the
    // controller that subscribed here.
    auto as = [](ScrollerGameSceneAudioController& me) -> FlyingSquirrelAudioController& {
        return static_cast<FlyingSquirrelAudioController&>(me);
    };
    listen(game->collectableCaughtSignal, [as](auto& me) { as(me).onCollectableCaught(); });
    listen(game->collectableMissedSignal, [as](auto& me) { as(me).onCollectableMissed(); });
    listen(game->nunaPantingSignal, [as](auto& me) { as(me).onNunaPanting(); });
}

void FlyingSquirrelAudioController::onCollectableCollected() {
    if (isDestroyed()) return;
    playEffect("collectable_collected", updateVoxFilter());
    restartIdle();
    if (chance(PICKUP_PRAISE_CHANCE)) _playbackManager->playCorrectVox(false, {}, _voxFilter);
}

void FlyingSquirrelAudioController::onObstacleHit(const std::string& name) {
    ScrollerGameSceneAudioController::onObstacleHit(name);
    // The base reaction has already run by now; only the effect and the noise are held back while
    // an earlier hit still sounds.
    if (isDestroyed() || !silent("obstacle_hit")) return;
    playEffect("obstacle_hit", _voxFilter);
    if (chance(BUSH_NOISE_CHANCE)) playEffect("FS_Bix_Fly_bush_hit", _voxFilter);
}

void FlyingSquirrelAudioController::onBoostHit() {
    ScrollerGameSceneAudioController::onBoostHit();
    playEffect("FS_MonkeyNoiseVoxBoost");
}

void FlyingSquirrelAudioController::onCollectableCaught() {
    if (isDestroyed()) return;
    playEffect("collectable_caught", updateVoxFilter());
    if (chance(CATCH_PRAISE_CHANCE)) _playbackManager->playVox("caught", false);
}

void FlyingSquirrelAudioController::onCollectableMissed() { playEffect("collectable_missed", updateVoxFilter()); }

void FlyingSquirrelAudioController::onNunaPanting() { playEffect("panting", _voxFilter); }

}  // namespace app
