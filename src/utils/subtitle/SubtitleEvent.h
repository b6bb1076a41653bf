#pragma once

#include <memory>
#include <string>

#include "utils/subtitle/AudioSubtitleCue.h"
#include "utils/subtitle/SubtitleEventTypes.h"

namespace utils {

// A cue to show (type SUBTITLE) or, with CLEAR_SUBTITLE, a request to clear.
class SubtitleEvent {
public:
    explicit SubtitleEvent(std::shared_ptr<AudioSubtitleCue> cue, std::string_view type = SubtitleEventTypes::SUBTITLE)
        : type_(type), cue_(std::move(cue)) {}

    const std::string& type() const { return type_; }
    bool bubbles() const { return true; }
    const std::shared_ptr<AudioSubtitleCue>& subtitleData() const { return cue_; }
    SubtitleEvent clone() const { return SubtitleEvent(cue_, type_); }

private:
    std::string type_;
    std::shared_ptr<AudioSubtitleCue> cue_;
};

}  // namespace utils
