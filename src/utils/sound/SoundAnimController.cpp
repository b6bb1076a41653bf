/*
 * Starts a sound through SoundManager and, on each frame event of the clip, works out from the
 * clock which frame the clip should show. The sound's pause, resume and stop events switch the
 * frame listener off and on and adjust the saved times. A natural end arrives through the
 * completion callback instead, which detaches both listeners before telling the outside.
 */
#include "utils/sound/SoundAnimController.h"

#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "utils/sound/SoundManager.h"

namespace utils {

SoundAnimController::SoundAnimController(std::shared_ptr<runtime::MovieClip> subjectclip, std::string label,
                                         const std::string& channelid, int fps, double vol, double pan, double offset,
                                         int loop, Callback oncomplete)
    : subjClip_(std::move(subjectclip)),
      label_(std::move(label)),
      channelID_(channelid.empty() ? SoundManager::CHANNEL_DEFAULT : channelid),
      vol_(vol),
      pan_(pan),
      offset_(offset),
      loop_(loop),
      onComplete_(std::move(oncomplete)) {
    if (fps != -1) targFrameRate_ = fps;
    else if (subjClip_ && subjClip_->stage()) targFrameRate_ = runtime::Stage::kFrameRate;
}

SoundAnimController::~SoundAnimController() {
    stopListeningToFrames();
    stopListeningToSound();
}

SoundInstancePtr SoundAnimController::play() {
    // Needs a controller owned by std::shared_ptr; otherwise the weak pointer is empty and the
    // callbacks do nothing. Being weak, it does not keep the controller alive for the sound's
    // sake.
    std::weak_ptr<SoundAnimController> weak = weak_from_this();
    soundInst_ = SoundManager::playSoundOnChannel(label_, channelID_, vol_, pan_, offset_, loop_, [weak] {
        if (auto self = weak.lock()) self->onSoundComplete();
    });
    if (!soundInst_) {
        // Nothing will ever end this animation: say so now.
        complete.dispatch();
        return nullptr;
    }
    soundListener_ = soundInst_->soundEvent().add([weak](const SoundEvent& event) {
        if (auto self = weak.lock()) self->onSoundEvent(event);
    });
    if (subjClip_) subjClip_->gotoAndStop(1);
    startTime_ = now();
    listenToFrames();
    return soundInst_;
}

int64_t SoundAnimController::now() { return runtime::Context::current().clock().nowMs(); }

void SoundAnimController::onFrame() {
    if (!subjClip_) return;
    // Time played before the last pause plus time since the last start or resume: paused at 400 ms
    // and resumed 100 ms ago gives 500.
    playheadTime_ = pausePlayheadTime_ + (now() - startTime_);
    const double msPerFrame = 1000.0 / targFrameRate_;
    const int64_t step = static_cast<int64_t>(static_cast<double>(playheadTime_) / msPerFrame);
    // The clip repeats when the sound outlasts it, and frames count from 1. At 25 frames a second,
    // 500 ms is step 12, so a 10-frame clip shows 12 % 10 + 1 = 3.
    subjClip_->gotoAndStop(static_cast<int>(step % subjClip_->totalFrames()) + 1);
}

void SoundAnimController::onSoundEvent(const SoundEvent& event) {
    if (event.is(SoundEvent::PAUSE)) {
        // Saves the time of the last frame update, from which onFrame() carries on after the
        // resume.
        pausePlayheadTime_ = playheadTime_;
        stopListeningToFrames();
    } else if (event.is(SoundEvent::RESUME)) {
        // Restarting the clock here leaves the paused time out of the count.
        startTime_ = now();
        listenToFrames();
    } else if (event.is(SoundEvent::STOP)) {
        startTime_ = playheadTime_ = pausePlayheadTime_ = 0;
        stopListeningToFrames();
        complete.dispatch();
    }
}

void SoundAnimController::onSoundComplete() {
    // Keeps the controller alive to the end, even if the callback or a listener drops the last
    // outside reference.
    auto keep = shared_from_this();
    stopListeningToFrames();
    // Must come before the reset, as the listener can only be removed through soundInst_.
    stopListeningToSound();
    soundInst_.reset();
    if (onComplete_) {
        Callback callback = onComplete_;
        callback();
    }
    complete.dispatch();
}

void SoundAnimController::listenToFrames() {
    // The flag prevents a second registration, whose key would overwrite the first and leave that
    // listener in place.
    if (listeningToFrames_ || !subjClip_) return;
    std::weak_ptr<SoundAnimController> weak = weak_from_this();
    frameListener_ = subjClip_->addEventListener(runtime::Event::ENTER_FRAME, [weak](runtime::Event&) {
        if (auto self = weak.lock()) self->onFrame();
    });
    listeningToFrames_ = true;
}

void SoundAnimController::stopListeningToFrames() {
    if (!listeningToFrames_) return;
    subjClip_->removeEventListener(runtime::Event::ENTER_FRAME, frameListener_);
    listeningToFrames_ = false;
}

void SoundAnimController::stopListeningToSound() {
    if (soundInst_) soundInst_->soundEvent().remove(soundListener_);
}

}  // namespace utils
