#pragma once

#include <cstdint>
#include <optional>

#include "runtime/audio/Sound.h"
#include "utils/sound/BaseSoundInstance.h"

namespace utils {

// One play of a decoded sound on the current audio system. A negative loop
// count repeats the sound endlessly from its offset; a count above 1 plays it
// that many times; 0 and 1 play it once. Without a sound object every play
// fails. Make instances with std::make_shared: the playback's end reaches
// the instance through a weak reference.
class SoundInstance : public BaseSoundInstance {
public:
    SoundInstance(std::string id, std::optional<runtime::Sound> sound, double vol = 1, double volmult = 1,
                  int loop = 0, double pan = 0, double offset = 0, Callback onstart = {},
                  Callback oncomplete = {}, std::shared_ptr<AudioSubtitleData> subtitleData = {});

    // Starting again while a playback exists stops that playback first.
    bool play() override;
    // Pausing a paused instance and resuming one that is not paused do
    // nothing, so a sound never sounds twice and completes once.
    void pause() override;
    void resume() override;
    void stop() override;
    void updateTransform() override;

    double progress() override;
    double position() const override;
    double length() const override;

    const std::optional<runtime::Sound>& sound() const { return soundObj_; }

protected:
    void handleSoundComplete() override;

private:
    std::shared_ptr<runtime::SoundChannel> startPlayback(double fromMs, int repeats);
    void dropPlayback();

    std::optional<runtime::Sound> soundObj_;
    int64_t playbackProgress_ = 0;  // whole milliseconds
    bool infinitePlayBack_ = false;
};

}  // namespace utils
