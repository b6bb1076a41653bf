#pragma once

#include <string>

namespace utils {

// One subtitle text and the point of its sound from which it applies: a time
// in milliseconds or a fraction of the sound; -1 leaves either unused. A
// flush delay of -1 means the subtitle manager's default.
struct AudioSubtitleCue {
    AudioSubtitleCue() = default;
    explicit AudioSubtitleCue(std::string value, double timeMs = -1, double progress = -1, double flushDelay = -1)
        : progress(progress), time_ms(static_cast<int>(timeMs)), flushDelay(flushDelay), value(std::move(value)) {}

    double progress = -1;
    int time_ms = -1;
    double flushDelay = -1;
    std::string value;
    bool alreadyFired = false;
};

}  // namespace utils
