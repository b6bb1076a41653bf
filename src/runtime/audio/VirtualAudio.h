#pragma once

#include <memory>

#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/VirtualAudioDevice.h"

namespace runtime {

class Context;

// An audio system on a virtual device bound to `context` (by default the
// context current when it is made, e.g. a ManualContext), current for as
// long as it lives.
class VirtualAudio {
public:
    VirtualAudio();
    explicit VirtualAudio(Context& context);
    ~VirtualAudio();
    VirtualAudio(const VirtualAudio&) = delete;
    VirtualAudio& operator=(const VirtualAudio&) = delete;

    AudioSystem& system() { return system_; }
    VirtualAudioDevice& device() { return *device_; }

private:
    std::shared_ptr<VirtualAudioDevice> device_;
    AudioSystem system_;
    AudioSystem* previous_;
};

}  // namespace runtime
