/*
 * Turns the game manager's signals into sound effects and voice-over, and runs the opening
 * sequence of music, intro and instructions. init subscribes to the signals, activate starts the
 * sequence, and onIntroComplete ends it by starting the idle timer. Handlers that make a sound
 * first check isDestroyed, so a signal or audio callback arriving after teardown does nothing.
 */
#include "app/view/flower_grab/FlowerGrabAudioContoller.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/flower_grab/FlowerGrabGameManager.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/TimeoutManager.h"

namespace app {

FlowerGrabAudioContoller::FlowerGrabAudioContoller(Key key, AssetsPtr assets, ContainerPtr viewContainer,
                                                   std::string subChannelID,
                                                   std::shared_ptr<FlowerGrabGameManager> gameManager,
                                                   std::shared_ptr<BixNunaConfig> config)
    : cranix::SceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID)),
      gameManager(std::move(gameManager)),
      config(std::move(config)) {}

// shared_from_this gives the base type, so the cast restores this class for the signal handlers. A
// shared_ptr must already own the object, which rules out calling this from the constructor.
std::shared_ptr<FlowerGrabAudioContoller> FlowerGrabAudioContoller::self() {
    return std::static_pointer_cast<FlowerGrabAudioContoller>(shared_from_this());
}

// A missing config or player model counts as one player, the same default the game manager uses.
bool FlowerGrabAudioContoller::singlePlayer() const {
    const auto player = config ? config->playerModel() : nullptr;
    return !player || player->isSinglePlayer();
}

void FlowerGrabAudioContoller::init() {
    cranix::SceneAudioController::init();
    _voxFilter->setTest(SINGLE_PLAYER, singlePlayer());
    if (!gameManager) return;
    const auto me = self();
    auto& gm = *gameManager;
    gm.descentStartedSignal.add(me, &FlowerGrabAudioContoller::handleDescentStarted);
    gm.ascentStartedSignal.add(me, &FlowerGrabAudioContoller::handleAscentStarted);
    gm.ascentCompleteSignal.add(me, &FlowerGrabAudioContoller::handleAscentComplete);
    gm.lobCompleteSignal.add(me, &FlowerGrabAudioContoller::handleLobComplete);
    gm.flowerGrabSignal.add(me, &FlowerGrabAudioContoller::handleFlowerGrab);
    gm.flowerOpenSignal.add(me, &FlowerGrabAudioContoller::handleFlowerOpen);
    gm.flailingSignal.add(me, &FlowerGrabAudioContoller::handleFlailing);
    gm.nunaWorried.add(me, &FlowerGrabAudioContoller::handleNunaWorried);
    gm.missedSignal.add(me, &FlowerGrabAudioContoller::handleMissed);
    gm.bixOffScreenSignal.add(me, &FlowerGrabAudioContoller::handleBixOffScreen);
}

void FlowerGrabAudioContoller::activate() {
    cranix::SceneAudioController::activate();
    if (isDestroyed()) return;
    _playbackManager->playMusic(cranix::AudioPlaybackManager::MUSIC);
    if (!singlePlayer()) {
        onIntroComplete();
        return;
    }
    // The callback holds a weak pointer, so a pending intro does not keep the controller alive. If
    // the controller is gone when the intro ends, no instructions start.
    const std::weak_ptr<FlowerGrabAudioContoller> weak = self();
    _playbackManager->playIntroVox(true, [weak] {
        if (const auto me = weak.lock()) me->onIntroComplete();
    });
}

void FlowerGrabAudioContoller::onIntroComplete() {
    if (isDestroyed()) return;
    _playbackManager->playInstructionVox(true, {}, _voxFilter);
    timeoutManager->restartTimer();
}

// The score is read afresh at each call because it changes during play; with no player it counts
// as 0.
cranix::SceneAudioController::FilterPtr FlowerGrabAudioContoller::updateVoxFilter() {
    const auto player = config ? config->playerModel() : nullptr;
    _voxFilter->setTest(NUM_FLOWERS, static_cast<int>(player ? player->score() : 0));
    return _voxFilter;
}

void FlowerGrabAudioContoller::handleDescentStarted() {
    if (isDestroyed()) return;
    _playbackManager->playSFX(SFX_DESCEND);
    // A dunk counts as activity, so the wait for the idle prompt begins again.
    timeoutManager->restartTimer();
}

void FlowerGrabAudioContoller::handleAscentStarted() {
    if (!isDestroyed()) _playbackManager->playSFX(SFX_ASCEND);
}

// The manager passes true when this dunk brought up a flower that is now being thrown, and false
// when Bix came back without one or no target spot is left.
void FlowerGrabAudioContoller::handleAscentComplete(bool thrown) {
    if (isDestroyed()) return;
    if (thrown) {
        _playbackManager->playVox(SUCCESS_ASCENT);
        _playbackManager->playSFX(SFX_FLOWER_LOB);
    } else {
        _playbackManager->playVox(FAIL_ASCENT);
    }
}

void FlowerGrabAudioContoller::handleLobComplete() {
    if (!isDestroyed()) _playbackManager->playSFX(SFX_FLOWER_LAND);
}

void FlowerGrabAudioContoller::handleFlowerGrab() {
    if (isDestroyed()) return;
    _playbackManager->playSFX(SFX_BIX_GRABS);
    _playbackManager->playVox(SFX_FLOWER_GRAB_BIX, true);
    _playbackManager->playVox(SUCCESS_ASCENT);
}

void FlowerGrabAudioContoller::handleFlowerOpen() {
    if (!isDestroyed()) _playbackManager->playSFX(SFX_FLOWER_OPEN);
}

void FlowerGrabAudioContoller::handleNunaWorried() {
    if (!isDestroyed()) _playbackManager->playSFX(SFX_NUNA_WORRIED);
}

void FlowerGrabAudioContoller::handleMissed() {
    if (!isDestroyed()) _playbackManager->playSFX(FAIL);
}

void FlowerGrabAudioContoller::handleBixOffScreen() {
    if (!isDestroyed()) _playbackManager->playSFX(SFX_BIX_OFF_SCREEN);
}

}  // namespace app
