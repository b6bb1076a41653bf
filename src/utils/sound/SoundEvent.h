#pragma once

#include <string>
#include <string_view>

namespace utils {

// What a sound instance announces: a start, stop, pause or resume, or the
// plain "complete" when its sound ended by itself. Carries nothing but its type.
class SoundEvent {
public:
    static constexpr std::string_view PLAY = "CranixSoundEvent.PLAY";
    static constexpr std::string_view STOP = "CranixSoundEvent.STOP";
    static constexpr std::string_view PAUSE = "CranixSoundEvent.PAUSE";
    static constexpr std::string_view RESUME = "CranixSoundEvent.RESUME";
    static constexpr std::string_view COMPLETE = "complete";

    explicit SoundEvent(std::string_view type) : type_(type) {}

    const std::string& type() const { return type_; }
    bool bubbles() const { return false; }
    bool is(std::string_view type) const { return type_ == type; }

private:
    std::string type_;
};

}  // namespace utils
