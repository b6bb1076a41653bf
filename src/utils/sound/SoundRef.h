#pragma once

#include <optional>
#include <string>

#include "runtime/audio/Sound.h"

namespace utils {

// What a play names: a registered sound id, or a sound object played once
// without registration.
class SoundRef {
public:
    SoundRef(const char* label) : label_(label ? label : "") {}
    SoundRef(std::string label) : label_(std::move(label)) {}
    SoundRef(runtime::Sound sound) : sound_(std::move(sound)) {}

    bool isLabel() const { return !sound_; }
    const std::string& label() const { return label_; }
    const std::optional<runtime::Sound>& sound() const { return sound_; }

    // The label, or "[object Sound]" for a sound object.
    std::string toString() const { return sound_ ? "[object Sound]" : label_; }

private:
    std::string label_;
    std::optional<runtime::Sound> sound_;
};

}  // namespace utils
