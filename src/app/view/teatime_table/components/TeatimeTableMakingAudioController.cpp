/*
 * Plays the making scene's sounds in answer to the manager's ingredient signals. Handlers reduce a
 * shelf label to its ingredient word, keep it in word_ and pass it on through updateVoxFilter(),
 * so word_ must be set before a filtered sound is requested. Traffic also runs the other way: when
 * the playback manager reports the Done prompt beginning or ending, the making manager is told to
 * light or unlight its button. init() sets the filter tests that stay fixed for the scene, and
 * activate() starts the music and the intro.
 */
#include "app/view/teatime_table/components/TeatimeTableMakingAudioController.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/MakingGameManager.h"
#include "cranix/audio/AudioCollection.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/TimeoutManager.h"
#include "runtime/core/Context.h"
#include "runtime/core/Random.h"

namespace app {

using Self = TeatimeTableMakingAudioController;

TeatimeTableMakingAudioController::TeatimeTableMakingAudioController(Key key, AssetsPtr assets,
                                                                     ContainerPtr viewContainer,
                                                                     std::string subChannelID,
                                                                     std::shared_ptr<MakingGameManager> manager,
                                                                     std::shared_ptr<BixNunaConfig> config,
                                                                     std::shared_ptr<TeatimeTableGameModel> model)
    : SceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID)),
      manager_(std::move(manager)),
      config_(std::move(config)),
      model_(std::move(model)) {}

std::shared_ptr<Self> TeatimeTableMakingAudioController::self() {
    return std::static_pointer_cast<Self>(shared_from_this());
}

// For "ingredient_jam_9x4x6x2_3" the underscores are at 10 and 14, so three characters from 11 are
// taken: "jam". With a single underscore the rest of the label is the word; with none the result
// is empty.
std::string TeatimeTableMakingAudioController::ingredientWord(const std::string& label) {
    const auto first = label.find('_');
    if (first == std::string::npos) return {};
    const auto second = label.find('_', first + 1);
    return label.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void TeatimeTableMakingAudioController::init() {
    SceneAudioController::init();
    if (manager_) {
        const auto me = self();
        manager_->ingredientPickedUpSignal.add(me, &Self::onPickedUp);
        manager_->ingredientDroppedSignal.add(me, &Self::onDropped);
        manager_->ingredientAddedSignal.add(me, &Self::onAdded);
        manager_->sploogeStart.add(me, &Self::onSploogeStart);
        manager_->sploogeComplete.add(me, &Self::onSploogeComplete);
    }
    const auto player = config_ ? config_->playerModel() : nullptr;
    // With no config or no player the scene counts as single-player, and with no model the
    // character test is an empty string. Neither test is refreshed later in this class.
    _voxFilter->setTest("singlePlayer", player ? player->isSinglePlayer() : true);
    _voxFilter->setTest("character", model_ ? model_->selectedCharacter() : std::string());
    timeoutManager->setDelay(IDLE_DELAY_MS);
}

cranix::SceneAudioController::FilterPtr TeatimeTableMakingAudioController::updateVoxFilter() {
    _voxFilter->setTest("ingredient", word_);
    return _voxFilter;
}

void TeatimeTableMakingAudioController::activate() {
    if (isDestroyed()) return;
    SceneAudioController::activate();
    if (!_playbackManager) return;
    _playbackManager->playMusic(cranix::AudioPlaybackManager::MUSIC);
    // The callback holds only a weak pointer, so a waiting intro does not keep the controller
    // alive; if it has gone by then, nothing happens.
    const std::weak_ptr<Self> weak = self();
    _playbackManager->playIntroVox(true, [weak] {
        if (const auto me = weak.lock()) me->onIntroComplete();
    });
    const auto me = self();
    _playbackManager->soundBegin.add(me, &Self::onSoundBegin);
    _playbackManager->soundComplete.add(me, &Self::onSoundComplete);
}

// The idle countdown begins again after the instructions, a pick-up or an addition, so the prompt
// waits a full delay from the latest of these.
void TeatimeTableMakingAudioController::restartIdle() {
    if (timeoutManager) timeoutManager->restartTimer();
}

void TeatimeTableMakingAudioController::onIntroComplete() {
    // The first pick-up clears the flag and nothing sets it again, so a player who starts during
    // the intro is not given the instructions.
    if (isDestroyed() || !instructionsWanted_) return;
    _playbackManager->playInstructionVox(true, {}, updateVoxFilter());
    restartIdle();
}

void TeatimeTableMakingAudioController::onPickedUp(std::string label) {
    if (isDestroyed()) return;
    instructionsWanted_ = false;
    word_ = ingredientWord(label);
    _playbackManager->playSFX("ingredient_picked_up", updateVoxFilter());
    restartIdle();
}

void TeatimeTableMakingAudioController::onDropped(std::string) {
    if (!isDestroyed()) _playbackManager->playSFX("Ingredient_Dropped_SFX");
}

void TeatimeTableMakingAudioController::onAdded(std::string label) {
    if (isDestroyed()) return;
    // The word comes from the added piece's own label, since another ingredient may have been
    // picked up in the meantime.
    word_ = ingredientWord(label);
    _playbackManager->playSFX("ingredient_added", updateVoxFilter());
    // The comparison is strict: a draw of 0.39 brings praise, a draw of 0.4 does not.
    if (runtime::Context::current().random().next() < PRAISE_CHANCE)
        _playbackManager->playCorrectVox(false, {}, updateVoxFilter());
    restartIdle();
}

void TeatimeTableMakingAudioController::onSploogeStart(std::string label) {
    if (isDestroyed()) return;
    word_ = ingredientWord(label);
    _playbackManager->playSFX("splooge", updateVoxFilter());
}

// The loop to stop is the poured sauce's own, whatever was picked up since.
void TeatimeTableMakingAudioController::onSploogeComplete(std::string label) {
    // A label with the word "jam" stops "sfx_jam_loop". word_ is left untouched, so the filter
    // still describes the latest pick-up, addition or pour.
    if (!isDestroyed()) _playbackManager->stopSfxWithRef("sfx_" + ingredientWord(label) + "_loop");
}

// Other sounds pass through here too, so the id is compared first. manager_ is tested because
// destroy() resets it.
void TeatimeTableMakingAudioController::onSoundBegin(const CollectionPtr& leaf) {
    if (leaf && leaf->id() == DONE_PROMPT && manager_) manager_->highlightDoneButton(true);
}

void TeatimeTableMakingAudioController::onSoundComplete(const CollectionPtr& leaf) {
    if (leaf && leaf->id() == DONE_PROMPT && manager_) manager_->highlightDoneButton(false);
}

// The playback listeners are removed while _playbackManager can still be reached, before the base
// class cleans up. The making manager's signals are not unsubscribed here; their handlers return
// early once isDestroyed() is true.
void TeatimeTableMakingAudioController::destroy() {
    if (_playbackManager) {
        _playbackManager->soundBegin.remove(this, &Self::onSoundBegin);
        _playbackManager->soundComplete.remove(this, &Self::onSoundComplete);
    }
    manager_.reset();
    config_.reset();
    model_.reset();
    SceneAudioController::destroy();
}

}  // namespace app
