/*
 * Runs the music box one way from start to end: activate starts the tune, update turns the handle
 * and polls the tune's position, and either the tune's completion or a tap leads to announceEnd.
 * Both endings check ended_ first, which is what keeps musicEndSignal to a single dispatch.
 */
#include "app/view/musical_garden/components/MusicBoxManager.h"

#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "utils/sound/SoundManager.h"

namespace app {

namespace {

std::shared_ptr<runtime::MovieClip> childClip(const std::shared_ptr<runtime::MovieClip>& box, const char* name) {
    return std::dynamic_pointer_cast<runtime::MovieClip>(box->getChildByName(name));
}

}  // namespace

// The children are looked up through `skin`, because `box` has been moved from by then. `skin` is
// declared first and so is set first.
MusicBoxManager::MusicBoxManager(std::shared_ptr<runtime::MovieClip> box)
    : skin(std::move(box)), popClip_(childClip(skin, "popClip")), handle_(childClip(skin, "anim"), HANDLE_SPEED_STEP) {
    listenForTaps(true);
    if (popClip_) {
        popClip_->gotoAndStop(1);
        popClip_->setVisible(false);
    }
}

MusicBoxManager::~MusicBoxManager() {
    *alive_ = false;
    listenForTaps(false);
}

void MusicBoxManager::listenForTaps(bool on) {
    // Asking for the current state again does nothing, so announceEnd and the destructor can both
    // switch the listeners off.
    if (on == hearingTaps_ || !skin) return;
    hearingTaps_ = on;
    if (on) {
        skin->addEventListener(runtime::MouseEvent::CLICK, this, &MusicBoxManager::onTap);
        skin->addEventListener(runtime::TouchEvent::TOUCH_TAP, this, &MusicBoxManager::onTap);
    } else {
        skin->removeEventListener(runtime::MouseEvent::CLICK, this, &MusicBoxManager::onTap);
        skin->removeEventListener(runtime::TouchEvent::TOUCH_TAP, this, &MusicBoxManager::onTap);
    }
}

void MusicBoxManager::activate() {
    // A tap in the 10 ms before the start has ended the game already.
    if (ended_) return;
    thresholds_ = {FIRST_SPEED_UP_MS, SECOND_SPEED_UP_MS};
    started_ = true;
    play(0);
}

void MusicBoxManager::play(double fromMs) {
    const std::weak_ptr<bool> alive = alive_;
    // The completion callback may outlive this object, so it tests a weak pointer to alive_ before
    // touching the manager.
    tune_ = utils::SoundManager::playSoundOnChannel(TUNE, utils::SoundManager::CHANNEL_MUSIC, 1, 0, fromMs, 0,
                                                    [this, alive] {
                                                        if (!alive.expired()) onTuneComplete();
                                                    });
}

void MusicBoxManager::update() {
    handle_.update();
    if (popClip_ && popClip_->visible() && popClip_->currentFrame() < popClip_->totalFrames())
        popClip_->gotoAndStop(popClip_->currentFrame() + 1);
    // The position is looked at when the counter is 0, 15, 30 and so on, not on every update.
    if (tune_ && updateCount_ % PROGRESS_CHECK_EVERY == 0) checkProgress();
    ++updateCount_;
}

void MusicBoxManager::checkProgress() {
    // One check removes at most one threshold. If the position jumps from 20000 to 40000 ms, the
    // handle speeds up at this check and again at the next.
    if (thresholds_.empty() || tune_->position() <= thresholds_.front()) return;
    thresholds_.erase(thresholds_.begin());
    handle_.bumpSpeedUp();
}

void MusicBoxManager::pause() {
    if (!tune_ || paused_) return;
    savedPositionMs_ = tune_->position();
    tune_->pause();
    paused_ = true;
}

void MusicBoxManager::unpause() {
    if (!started_ || ended_ || !tune_ || !paused_) return;
    paused_ = false;
    // The paused instance is stopped, so the tune never sounds twice.
    utils::SoundManager::stopSound(tune_);
    // Thresholds already passed stay removed, so resuming does not repeat their speed-ups.
    play(savedPositionMs_);
}

void MusicBoxManager::reset() { handle_.reset(); }

void MusicBoxManager::onTuneComplete() {
    if (ended_) return;
    skin->gotoAndStop(1);
    announceEnd();
}

void MusicBoxManager::onTap(runtime::Event& event) {
    if (ended_) return;
    if (auto* touch = dynamic_cast<runtime::TouchEvent*>(&event); touch && !touch->isPrimaryTouchPoint()) return;
    if (tune_) utils::SoundManager::stopSound(tune_);
    announceEnd();
}

void MusicBoxManager::announceEnd() {
    // Set before the dispatch, so a listener that calls back into activate or unpause cannot start
    // the tune again.
    ended_ = true;
    listenForTaps(false);
    musicEndSignal.dispatch();
    handle_.hide();
    if (popClip_) popClip_->setVisible(true);
}

void MusicBoxManager::destroy() { musicEndSignal.removeAll(); }

}  // namespace app
