/*
 * Forwards each name to the view's lookup, testing the std::function first because calling an
 * empty one throws; exceptions from a set lookup reach the caller.
 */
#include "cranix/audio/AudioAssetSource.h"

#include "runtime/display/MovieClip.h"
#include "utils/sound/SoundClassLookup.h"

namespace cranix {

std::optional<runtime::Sound> AudioAssetSource::sound(const std::string& name) const {
    return getSound ? getSound(name) : utils::SoundClassLookup::find(name);
}

std::shared_ptr<runtime::MovieClip> AudioAssetSource::clip(const std::string& name) const {
    return getClip ? getClip(name) : nullptr;
}

}  // namespace cranix
