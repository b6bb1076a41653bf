#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/audio/Mixer.h"

namespace runtime {

// Where the mix goes and what moves it on: a sound card pulling frames on
// its own thread, or a clock on the main thread. Owns the mixer.
class AudioDevice {
public:
    explicit AudioDevice(size_t maxVoices = Mixer::kDefaultMaxVoices) : mixer_(maxVoices) {}
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Mixer& mixer() { return mixer_; }
    virtual std::string name() const = 0;

    // Brings the mixer up to the present before it is read or changed. A
    // device with its own thread is always up to date and does nothing.
    virtual void catchUp() {}
    // Asked before every play: false refuses the play; may throw AudioError.
    virtual bool admitPlay() { return true; }
    // Runs `wake` on the main thread once `frames` more frames have passed.
    // A device with its own thread ignores this: the main loop's pump finds
    // the voices that ended.
    virtual void wakeAfter(int64_t frames, std::function<void()> wake) {
        (void)frames;
        (void)wake;
    }

private:
    Mixer mixer_;
};

}  // namespace runtime
