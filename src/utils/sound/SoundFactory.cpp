/*
 * Keeps what a registration supplied and passes it to a new SoundInstance on each request, so
 * plays of one sound share no playback state.
 */
#include "utils/sound/SoundFactory.h"

#include "utils/sound/SoundInstance.h"

namespace utils {

SoundFactory::SoundFactory(std::string id, std::optional<runtime::Sound> sound, double volmult,
                           std::shared_ptr<AudioSubtitleData> subtitleData)
    : volumeMult_(volmult), soundObj_(std::move(sound)), id_(std::move(id)), subtitleData_(std::move(subtitleData)) {}

SoundInstancePtr SoundFactory::factorySoundInstance(double vol, int loop, double pan, double offset, Callback onstart,
                                                    Callback oncomplete, Callback /*onprogress*/) {
    // The call's volume and the registration's multiplier go in separately. Nothing is started
    // here; that is left to the instance's play().
    return std::make_shared<SoundInstance>(id_, soundObj_, vol, volumeMult_, loop, pan, offset, std::move(onstart),
                                           std::move(oncomplete), subtitleData_);
}

}  // namespace utils
