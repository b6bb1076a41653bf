/*
 * Keeps the values behind one play of a sound and answers most of the ISoundInstance accessors
 * straight from them. The setters for loop, offset and the two callbacks only store their value,
 * while those for volume, multiplier, channel volume and pan are defined out of line. Derived
 * classes reach the fields and the protected helpers directly, but the event signal and the
 * listener key are private to the base.
 */
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "runtime/audio/SoundTransform.h"
#include "utils/sound/ISoundInstance.h"

namespace utils {

// The state every sound instance shares: the three volume factors, pan,
// loop count, offset, callbacks, the paused flag and the playback handle.
// The base plays nothing; SoundInstance does.
class BaseSoundInstance : public ISoundInstance, public std::enable_shared_from_this<BaseSoundInstance> {
public:
    explicit BaseSoundInstance(std::string id, double vol = 1, double volmult = 1, int loop = 0, double pan = 0,
                               double offset = 0, Callback onstart = {}, Callback oncomplete = {},
                               std::shared_ptr<AudioSubtitleData> subtitleData = {});

    bool play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void updateTransform() override;

    const std::shared_ptr<AudioSubtitleData>& subtitleData() const override { return subtitleData_; }
    double volume() const override { return volume_; }
    void setVolume(double v) override;
    double volumeMult() const override { return volumeMult_; }
    void setVolumeMult(double v) override;
    // NaN until a channel sets it; an unset channel volume counts as 1.
    double channelVolume() const override { return channelVolume_; }
    void setChannelVolume(double v) override;
    std::shared_ptr<runtime::SoundChannel> soundChannel() const override { return soundChannel_; }
    double pan() const override { return pan_; }
    void setPan(double v) override;
    int loop() const override { return loop_; }
    void setLoop(int v) override { loop_ = v; }
    double offset() const override { return offset_; }
    void setOffset(double v) override { offset_ = v; }
    // Refers to the stored function itself, so setOnStart() changes what an earlier caller still
    // holds. Copy it before calling if the callback might replace itself or release the instance.
    const Callback& onStart() const override { return onStart_; }
    void setOnStart(Callback fn) override { onStart_ = std::move(fn); }
    const Callback& onComplete() const override { return onComplete_; }
    void setOnComplete(Callback fn) override { onComplete_ = std::move(fn); }
    // Not const, unlike position() and length(), so an override may update progress_ while
    // answering.
    double progress() override { return progress_; }
    double position() const override { return 0; }
    double length() const override { return 0; }
    bool isPaused() const override { return isPaused_; }
    const std::string& id() const override { return id_; }

    runtime::Signal<const SoundEvent&>& soundEvent() override { return soundEvent_; }

    // Hands out a copy: changing the result leaves this instance's own transform as it was.
    runtime::SoundTransform soundTransform() const { return soundTransform_; }

protected:
    void addChannelListeners();
    void removeChannelListeners();
    void doCompleteCallback();
    void doStartCallback();
    virtual void handleSoundComplete();
    void send(std::string_view type);

    std::string id_;
    double volume_;
    double volumeMult_;
    // NaN is unequal to everything, itself included, so test for the unset state with std::isnan
    // and not with ==.
    double channelVolume_ = std::numeric_limits<double>::quiet_NaN();
    double pan_;
    int loop_;
    double offset_;
    bool isPaused_ = false;
    Callback onComplete_;
    Callback onStart_;
    std::shared_ptr<AudioSubtitleData> subtitleData_;
    double progress_ = 0;
    // Empty at first, so soundChannel() answers null until a handle is assigned.
    std::shared_ptr<runtime::SoundChannel> soundChannel_;
    runtime::SoundTransform soundTransform_;

private:
    runtime::Signal<const SoundEvent&> soundEvent_;
    runtime::ListenerKey channelListener_;
};

}  // namespace utils
