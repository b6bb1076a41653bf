#include "utils/sound/BaseSoundInstance.h"

#include <cmath>

namespace utils {

BaseSoundInstance::BaseSoundInstance(std::string id, double vol, double volmult, int loop, double pan, double offset,
                                     Callback onstart, Callback oncomplete,
                                     std::shared_ptr<AudioSubtitleData> subtitleData)
    : id_(std::move(id)),
      volume_(vol),
      volumeMult_(volmult),
      pan_(pan),
      loop_(loop),
      offset_(offset),
      onComplete_(std::move(oncomplete)),
      onStart_(std::move(onstart)),
      subtitleData_(std::move(subtitleData)) {
    updateTransform();
}

bool BaseSoundInstance::play() {
    isPaused_ = false;
    doStartCallback();
    send(SoundEvent::PLAY);
    return true;
}

void BaseSoundInstance::pause() {
    isPaused_ = true;
    send(SoundEvent::PAUSE);
}

void BaseSoundInstance::resume() {
    isPaused_ = false;
    send(SoundEvent::RESUME);
}

void BaseSoundInstance::stop() {
    soundChannel_.reset();
    progress_ = 0;
    send(SoundEvent::STOP);
}

void BaseSoundInstance::updateTransform() {
    const double channel = std::isnan(channelVolume_) ? 1.0 : channelVolume_;
    soundTransform_ = {volume_ * volumeMult_ * channel, pan_};
}

void BaseSoundInstance::setVolume(double v) {
    volume_ = v;
    updateTransform();
}

void BaseSoundInstance::setVolumeMult(double v) {
    volumeMult_ = v;
    updateTransform();
}

void BaseSoundInstance::setChannelVolume(double v) {
    channelVolume_ = v;
    updateTransform();
}

void BaseSoundInstance::setPan(double v) {
    pan_ = v;
    updateTransform();
}

void BaseSoundInstance::addChannelListeners() {
    if (!soundChannel_) return;
    // Held weakly: a playback must not keep its instance alive.
    std::weak_ptr<BaseSoundInstance> weak = weak_from_this();
    channelListener_ = soundChannel_->soundComplete().add([weak] {
        if (auto self = weak.lock()) self->handleSoundComplete();
    });
}

void BaseSoundInstance::removeChannelListeners() {
    if (soundChannel_) soundChannel_->soundComplete().remove(channelListener_);
}

void BaseSoundInstance::doCompleteCallback() {
    if (onComplete_) {
        Callback callback = onComplete_;
        callback();
    }
}

void BaseSoundInstance::doStartCallback() {
    if (onStart_) {
        Callback callback = onStart_;
        callback();
    }
}

void BaseSoundInstance::handleSoundComplete() {
    removeChannelListeners();
    soundChannel_.reset();
    progress_ = 1;
    send(SoundEvent::COMPLETE);
    doCompleteCallback();
}

void BaseSoundInstance::send(std::string_view type) {
    // A listener may drop the last owner of this instance.
    auto keep = weak_from_this().lock();
    soundEvent_.dispatch(SoundEvent(type));
}

}  // namespace utils
