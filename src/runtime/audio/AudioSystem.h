#pragma once

#include <memory>
#include <vector>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/audio/SoundTransform.h"

namespace runtime {

// Plays sounds on a device and brings their ends to the main thread. The
// main loop calls pump() once per tick; on a clock-driven device the ends
// also arrive through the scheduler at their exact due time. There is one
// current audio system: the application installs the one openDefault()
// gives, tests install a VirtualAudio; with none installed a silent one on
// the current context's clock serves.
class AudioSystem {
public:
    static constexpr size_t kMaxChannels = Mixer::kDefaultMaxVoices;

    explicit AudioSystem(std::shared_ptr<AudioDevice> device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& current();
    // Installs `system` as current and returns the previous one (null means
    // the silent default).
    static AudioSystem* install(AudioSystem* system);
    // The SDL output device, or, when none opens, a silent clock-driven
    // device after a one-line notice on the trace.
    static std::unique_ptr<AudioSystem> openDefault();

    AudioDevice& device() { return *device_; }

    // Answers an empty pointer when the device refuses or every channel is
    // taken; a device error escapes as AudioError.
    std::shared_ptr<SoundChannel> play(const Sound& sound, double startMs = 0, int loops = 0,
                                       SoundTransform transform = {});

    SoundTransform masterTransform() const;
    void setMasterTransform(SoundTransform transform);
    void stopAll();
    size_t numPlaying() const;

    // Collects the plays that ended and dispatches their soundComplete, in
    // the order they ended. Each listener runs inside the exception boundary.
    void pump();

private:
    std::shared_ptr<AudioDevice> device_;
    std::vector<std::shared_ptr<SoundChannel>> channels_;
    std::shared_ptr<AudioSystem*> self_;  // wakes hold it weakly
};

}  // namespace runtime
