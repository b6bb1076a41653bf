#pragma once

#include <memory>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundTransform.h"
#include "runtime/core/Signal.h"

namespace runtime {

class AudioDevice;

// One play of a sound, made by AudioSystem::play. Its position counts on
// across repeats (a 1000 ms sound played three times reads 2500 at 2.5 s)
// and stays where it was when the play was stopped or ended. soundComplete
// is dispatched on the main thread, by the audio system's pump, after the
// last repeat ended; never for a stopped play, never from inside play or
// stop.
class SoundChannel {
public:
    // Made by the audio system only.
    SoundChannel(std::weak_ptr<AudioDevice> device, Mixer::VoiceId voice, Sound sound, double startMs,
                 int64_t totalFrames, SoundTransform transform);
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Milliseconds: the start position plus the time played.
    double position() const;
    // Stops the play for good; does nothing once stopped or ended.
    void stop();
    // Neither stopped nor ended (an ended play stays playing until the pump
    // that delivers its completion).
    bool playing() const { return live_; }

    SoundTransform soundTransform() const { return transform_; }
    // Heard from the next frame on; earlier frames keep the old transform.
    void setSoundTransform(SoundTransform transform);

    // Peak amplitude (0..1) of this play's recent output after its own
    // transform, before the master transform; 0 once it no longer plays.
    double leftPeak() const;
    double rightPeak() const;

    Signal<>& soundComplete() { return soundComplete_; }
    const Sound& sound() const { return sound_; }
    Mixer::VoiceId voiceId() const { return voice_; }

    // Called by the audio system when the voice has ended: freezes the
    // position at the end of the last repeat.
    void markEnded();

private:
    void refresh() const;
    void apply(const Mixer::State& state) const;

    std::weak_ptr<AudioDevice> device_;
    Mixer::VoiceId voice_;
    Sound sound_;
    double startMs_;
    int64_t totalFrames_;
    SoundTransform transform_;
    mutable bool live_ = true;
    mutable double position_;
    mutable double leftPeak_ = 0.0;
    mutable double rightPeak_ = 0.0;
    Signal<> soundComplete_;
};

}  // namespace runtime
