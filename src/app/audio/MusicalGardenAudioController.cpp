/*
 * Turns the musical garden's game signals into effects and voice-overs. Listeners are hooked up in
 * init, activation plays the intro, and the end of the intro leads to the instructions unless
 * digging has already begun. Two flags steer the rest: instructionsWanted_ drops at the first dig,
 * and tuneEnded_ keeps the idle timer from being started again once the music box has finished.
 * Digs, pick-ups and plantings restart that timer, so the prompt comes only after a stretch
 * without them.
 */
#include "app/audio/MusicalGardenAudioController.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/musical_garden/components/MusicBoxManager.h"
#include "app/view/musical_garden/components/MusicalGardenGameManager.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/TimeoutManager.h"
#include "runtime/core/Context.h"
#include "runtime/core/Random.h"

namespace app {

MusicalGardenAudioController::MusicalGardenAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer,
                                                           std::string subChannelID,
                                                           std::shared_ptr<MusicalGardenGameManager> gameManager,
                                                           std::shared_ptr<BixNunaConfig> config)
    : cranix::SceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID)),
      gameManager(std::move(gameManager)),
      config(std::move(config)) {}

std::shared_ptr<MusicalGardenAudioController> MusicalGardenAudioController::self() {
    return std::static_pointer_cast<MusicalGardenAudioController>(shared_from_this());
}

// The listeners are added here and not in the constructor because self() relies on
// shared_from_this, which works only once a shared pointer owns the controller.
void MusicalGardenAudioController::init() {
    cranix::SceneAudioController::init();
    if (gameManager) {
        const auto me = self();
        auto& gm = *gameManager;
        gm.diggingStartedSignal.add(me, &MusicalGardenAudioController::onDiggingStarted);
        gm.diggingEndedSignal.add(me, &MusicalGardenAudioController::onDiggingEnded);
        gm.seedPickUpSignal.add(me, &MusicalGardenAudioController::onSeedPickUp);
        gm.seedPlantedSignal.add(me, &MusicalGardenAudioController::onSeedPlanted);
        gm.onOutroSignal.add(me, &MusicalGardenAudioController::onOutro);
        gm.onGrowSignal.add(me, &MusicalGardenAudioController::onGrow);
        gm.onSeedRespawn.add(me, &MusicalGardenAudioController::onSeedRespawn);
        if (gm.musicBoxManager) gm.musicBoxManager->musicEndSignal.add(me, &MusicalGardenAudioController::onMusicEnd);
    }
    const auto player = config ? config->playerModel() : nullptr;
    // Without a configuration or a player model the game counts as single player.
    _voxFilter->setTest(SINGLE_PLAYER, player ? player->isSinglePlayer() : true);
    timeoutManager->setDelay(IDLE_DELAY_MS);
}

// Writes the current score into the shared filter and returns that same filter, so a caller can
// refresh it and pass it on in one step. A missing player counts as 0 planted.
cranix::SceneAudioController::FilterPtr MusicalGardenAudioController::updateVoxFilter() {
    const auto player = config ? config->playerModel() : nullptr;
    _voxFilter->setTest(PLANTED, static_cast<int>(player ? player->score() : 0));
    return _voxFilter;
}

void MusicalGardenAudioController::activate() {
    cranix::SceneAudioController::activate();
    if (isDestroyed() || !_playbackManager) return;
    const std::weak_ptr<MusicalGardenAudioController> weak = self();
    // The callback holds the controller weakly: an intro that ends after the controller has gone
    // does nothing and does not keep it alive until then.
    _playbackManager->playIntroVox(true, [weak] {
        if (const auto me = weak.lock()) me->onIntroComplete();
    });
}

void MusicalGardenAudioController::onIntroComplete() {
    // If a dig came first, the idle timer is left alone too, as onDiggingStarted has already
    // restarted it.
    if (isDestroyed() || !instructionsWanted_) return;
    _playbackManager->playInstructionVox(true, {}, _voxFilter);
    restartIdle();
}

void MusicalGardenAudioController::restartIdle() {
    if (!tuneEnded_ && timeoutManager) timeoutManager->restartTimer();
}

void MusicalGardenAudioController::playEffect(const char* collection) {
    if (!isDestroyed() && _playbackManager) _playbackManager->playSFX(collection);
}

void MusicalGardenAudioController::onDiggingStarted() {
    instructionsWanted_ = false;
    playEffect(TROWEL_DIGS);
    restartIdle();
}

void MusicalGardenAudioController::onDiggingEnded() {
    if (isDestroyed()) return;
    // Stops by the same constant that onDiggingStarted plays, so the digging sound ends before the
    // trowel's return is heard. Change the collection in one place only, through TROWEL_DIGS.
    _playbackManager->stopSfxWithRef(std::string(TROWEL_DIGS));
    playEffect("sfx_trowel_returns");
}

void MusicalGardenAudioController::onSeedPickUp() {
    playEffect("sfx_seed_pickup");
    restartIdle();
}

void MusicalGardenAudioController::onSeedPlanted() {
    if (isDestroyed()) return;
    playEffect("sfx_seed_place");
    // A draw of 0.39 is below 0.4 and brings praise, a draw of 0.4 does not. The filter is
    // refreshed only when praise is due, so that the choice of words sees the latest score.
    if (runtime::Context::current().random().next() < PRAISE_CHANCE)
        _playbackManager->playCorrectVox(false, {}, updateVoxFilter());
    restartIdle();
}

void MusicalGardenAudioController::onOutro() {
    if (!isDestroyed()) _playbackManager->playOutroVox(true);
}

void MusicalGardenAudioController::onGrow() { playEffect("flower_bloom"); }

void MusicalGardenAudioController::onSeedRespawn() { playEffect("seed_respawn"); }

void MusicalGardenAudioController::onMusicEnd() {
    if (isDestroyed()) return;
    playEffect("sfx_music_box_open");
    // Stopping the timer alone would not be enough, since a later dig or planting calls
    // restartIdle; the flag makes that call do nothing.
    tuneEnded_ = true;
    timeoutManager->stop();
}

void MusicalGardenAudioController::destroy() {
    if (gameManager) {
        // Must come before gameManager is released, because the music box is reached through it.
        if (gameManager->musicBoxManager)
            gameManager->musicBoxManager->musicEndSignal.remove(this, &MusicalGardenAudioController::onMusicEnd);
    }
    gameManager.reset();
    config.reset();
    cranix::SceneAudioController::destroy();
}

}  // namespace app
