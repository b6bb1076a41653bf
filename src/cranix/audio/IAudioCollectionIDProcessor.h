#pragma once

#include <memory>
#include <string>

namespace cranix {

class AudioCollection;

// Chooses the sound id that a voice-over leaf plays instead of its own id.
class IAudioCollectionIDProcessor {
public:
    virtual ~IAudioCollectionIDProcessor() = default;
    virtual std::string processCollectionID(const std::shared_ptr<AudioCollection>& collection) = 0;
};

}  // namespace cranix
