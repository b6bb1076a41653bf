#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/audio/AudioDevice.h"

namespace runtime {

// The sound card through SDL: SDL's device thread pulls 48 kHz stereo float
// frames from the mixer (SDL converts to whatever the hardware takes).
class SdlAudioDevice final : public AudioDevice {
public:
    // Initialises SDL's audio subsystem and opens the default output device
    // with the given buffer size; answers null with the reason in `error`.
    static std::shared_ptr<SdlAudioDevice> open(std::string* error = nullptr, int bufferFrames = 1024);
    ~SdlAudioDevice() override;

    std::string name() const override { return "sdl:" + driver_; }

    // The SDL callback: fills `stream` with the next mixed frames.
    static void fill(void* device, uint8_t* stream, int bytes);

private:
    SdlAudioDevice() = default;
    bool start(int bufferFrames, std::string* error);

    uint32_t deviceId_ = 0;
    std::string driver_;
};

}  // namespace runtime
