#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/audio/Sound.h"

namespace runtime {
class MovieClip;
}

namespace cranix {

// What a scene audio controller takes from its view's asset provider: a new
// sound or a new clip of an asset class name. Either lookup may throw for a
// name the library lacks, or answer none for a class of another kind.
// Unset, sounds come from the sound layer's lookup (utils::SoundClassLookup,
// which the asset provider serves) and no clip is found.
struct AudioAssetSource {
    using SoundLookup = std::function<std::optional<runtime::Sound>(const std::string& name)>;
    using ClipLookup = std::function<std::shared_ptr<runtime::MovieClip>(const std::string& name)>;

    SoundLookup getSound;
    ClipLookup getClip;

    std::optional<runtime::Sound> sound(const std::string& name) const;
    std::shared_ptr<runtime::MovieClip> clip(const std::string& name) const;
};

}  // namespace cranix
