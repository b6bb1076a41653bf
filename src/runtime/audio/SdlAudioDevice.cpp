#include "runtime/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include "runtime/audio/AudioFormat.h"

namespace runtime {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// While SDL looks for a sound device, ALSA reports every step that fails on
// stderr itself (eight lines on a machine without a sound card); the caller
// reports the outcome in one line of its own.
class QuietAlsa {
public:
    QuietAlsa() { snd_lib_error_set_handler(&ignoreAlsaError); }
    ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;
};

}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* error, int bufferFrames) {
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    if (!device->start(bufferFrames, error)) return nullptr;
    return device;
}

bool SdlAudioDevice::start(int bufferFrames, std::string* error) {
    SDL_AudioSpec want{};
    want.freq = AudioFormat::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioFormat::kChannels;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (deviceId_ == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(deviceId_, 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (deviceId_ == 0) return;
    SDL_CloseAudioDevice(deviceId_);  // waits for the device thread
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* device, uint8_t* stream, int bytes) {
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * AudioFormat::kChannels);
    static_cast<SdlAudioDevice*>(device)->mixer().mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace runtime
