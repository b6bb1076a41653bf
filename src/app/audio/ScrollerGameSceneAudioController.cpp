/*
 * Plays the sounds common to the side-scrolling games in answer to the game controller's signals.
 * Setting up fills the voice filter and subscribes through listen, which also records how to
 * unsubscribe; activation starts the music and the intro, and the intro's end leads to the
 * instructions. Pickups, obstacles and boosts then each draw a random number to decide whether a
 * voice reacts. Destroying the controller runs the recorded unsubscriptions before it lets go of
 * the game.
 */
#include "app/audio/ScrollerGameSceneAudioController.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/scroller_game/ScrollerGameController.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/TimeoutManager.h"
#include "runtime/core/Context.h"
#include "runtime/core/Random.h"
#include "utils/sound/SoundManager.h"

namespace app {

namespace {

// Searches the collection tree depth first and stops at the first sound that plays. A collection
// without children counts as a leaf and is looked up in the sound manager by its id; empty slots
// are skipped. For a group holding two collections, the second is searched only if nothing in the
// first is playing.
bool anyLeafPlays(const cranix::AudioCollection& collection) {
    if (!collection.hasChildren()) return utils::SoundManager::countSoundsPlayingWithRef(collection.id()) > 0;
    for (int i = 0; i < collection.numChildren(); ++i) {
        if (const auto item = collection.getItemAt(i); item && anyLeafPlays(*item)) return true;
    }
    return false;
}

}  // namespace

ScrollerGameSceneAudioController::ScrollerGameSceneAudioController(
    Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
    std::shared_ptr<ScrollerGameController> gameController, std::shared_ptr<BixNunaConfig> config)
    : cranix::SceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID)),
      gameController(std::move(gameController)),
      config(std::move(config)) {}

void ScrollerGameSceneAudioController::init() {
    cranix::SceneAudioController::init();
    if (gameController) {
        using Self = ScrollerGameSceneAudioController;
        // The handlers call virtual methods, so a subclass changes a reaction by overriding the
        // method and needs no subscription of its own. listen has already checked that the
        // controller is alive and not destroyed.
        listen(gameController->collectableCollectedSignal, [](Self& me) { me.onCollectableCollected(); });
        listen(gameController->obstacleHitSignal, [](Self& me, const std::string& name) { me.onObstacleHit(name); });
        listen(gameController->boostHitSignal, [](Self& me) { me.onBoostHit(); });
        listen(gameController->gameCompleteSignal, [](Self& me) { me.onGameComplete(); });
    }
    const auto player = config ? config->playerModel() : nullptr;
    _voxFilter->setTest(SINGLE_PLAYER, player ? player->isSinglePlayer() : true);
    updateVoxFilter();  // items filtered on "collected" pass before the first refresh too
    timeoutManager->setDelay(IDLE_DELAY_MS);
}

cranix::SceneAudioController::FilterPtr ScrollerGameSceneAudioController::updateVoxFilter() {
    const auto player = config ? config->playerModel() : nullptr;
    _voxFilter->setTest(COLLECTED, static_cast<int>(player ? player->score() : 0));
    return _voxFilter;
}

void ScrollerGameSceneAudioController::activate() {
    cranix::SceneAudioController::activate();
    if (isDestroyed() || !_playbackManager) return;
    _playbackManager->playMusic();
    const std::weak_ptr<ScrollerGameSceneAudioController> weak =
        std::static_pointer_cast<ScrollerGameSceneAudioController>(shared_from_this());
    // The callback holds the controller weakly, so an intro that outlasts it ends without effect.
    _playbackManager->playIntroVox(true, [weak] {
        if (const auto me = weak.lock()) me->onIntroComplete();
    });
}

void ScrollerGameSceneAudioController::onIntroComplete() {
    // A pickup during the intro cancels the instructions, and with them this restart of the idle
    // timer.
    if (isDestroyed() || !instructionsDue_) return;
    _playbackManager->playInstructionVox(true, {}, _voxFilter);
    restartIdle();
}

bool ScrollerGameSceneAudioController::chance(double p) { return runtime::Context::current().random().next() < p; }

void ScrollerGameSceneAudioController::restartIdle() {
    if (timeoutManager) timeoutManager->restartTimer();
}

void ScrollerGameSceneAudioController::playEffect(const std::string& collection, FilterPtr filter) {
    if (!isDestroyed() && _playbackManager) _playbackManager->playSFX(collection, std::move(filter));
}

bool ScrollerGameSceneAudioController::silent(const std::string& collection) const {
    if (!_playbackManager) return true;
    const auto& collections = _playbackManager->voxCollections();
    const auto found = collections.find(collection);
    // A collection that is unknown or null counts as silent. Only voice collections are looked up,
    // so the name of an effect that is not among them also gives true.
    return found == collections.end() || !found->second || !anyLeafPlays(*found->second);
}

void ScrollerGameSceneAudioController::onCollectableCollected() {
    if (isDestroyed()) return;
    // Cleared at every pickup, whether or not praise follows: the player has shown that the
    // instructions are not needed.
    instructionsDue_ = false;
    if (chance(PRAISE_CHANCE)) _playbackManager->playCorrectVox(false, {}, _voxFilter);
}

void ScrollerGameSceneAudioController::onObstacleHit(const std::string& name) {
    if (isDestroyed()) return;
    // Set before the draw, so the filter knows the last obstacle even when no encouragement is
    // spoken. With a chance of 0.1, a draw of 0.05 speaks and a draw of 0.1 stays quiet.
    _voxFilter->setTest(TYPE, name);
    if (chance(ENCOURAGEMENT_CHANCE)) _playbackManager->playIncorrectVox(false, {}, _voxFilter);
}

void ScrollerGameSceneAudioController::onBoostHit() {
    if (isDestroyed()) return;
    playEffect("boost_hit");
    // The effect above plays for every boost; only this spoken reaction is left to chance, and it
    // does not interrupt a voice.
    if (chance(BOOST_REACTION_CHANCE)) _playbackManager->playVox("boost_reaction", false);
    restartIdle();
}

void ScrollerGameSceneAudioController::onGameComplete() {
    if (timeoutManager) timeoutManager->stop();
}

void ScrollerGameSceneAudioController::destroy() {
    // The list is emptied before its entries run, so destroying the controller again finds nothing
    // to undo. An entry whose signal has already gone does nothing.
    for (const auto& unlisten : std::exchange(unlisten_, {})) unlisten();
    gameController.reset();
    config.reset();
    cranix::SceneAudioController::destroy();
}

}  // namespace app
