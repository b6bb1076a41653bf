#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/audio/Sound.h"
#include "utils/sound/ISoundInstance.h"

namespace utils {

class AudioSubtitleData;

// Makes a fresh instance of one registered sound for every play. A factory
// without a sound object makes instances whose every play fails.
class SoundFactory {
public:
    using Callback = ISoundInstance::Callback;

    SoundFactory(std::string id, std::optional<runtime::Sound> sound, double volmult = 1,
                 std::shared_ptr<AudioSubtitleData> subtitleData = {});
    virtual ~SoundFactory() = default;
    SoundFactory(const SoundFactory&) = delete;
    SoundFactory& operator=(const SoundFactory&) = delete;

    // `onprogress` is accepted and not used.
    virtual SoundInstancePtr factorySoundInstance(double vol = 1, int loop = 0, double pan = 0, double offset = 0,
                                                  Callback onstart = {}, Callback oncomplete = {},
                                                  Callback onprogress = {});

    double volumeMult() const { return volumeMult_; }
    const std::optional<runtime::Sound>& sound() const { return soundObj_; }
    const std::string& id() const { return id_; }
    const std::shared_ptr<AudioSubtitleData>& subtitleData() const { return subtitleData_; }

protected:
    double volumeMult_;
    std::optional<runtime::Sound> soundObj_;
    std::string id_;
    std::shared_ptr<AudioSubtitleData> subtitleData_;
};

using SoundFactoryPtr = std::shared_ptr<SoundFactory>;

}  // namespace utils
