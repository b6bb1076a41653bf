#pragma once

#include <memory>
#include <vector>

#include "utils/subtitle/AudioSubtitleCue.h"

namespace utils {

class SubtitleManager;

// The subtitle cues of one sound, in list order.
class AudioSubtitleData {
public:
    using CuePtr = std::shared_ptr<AudioSubtitleCue>;

    AudioSubtitleData() = default;
    explicit AudioSubtitleData(std::vector<CuePtr> cues) : cues_(std::move(cues)) {}

    void pushCue(CuePtr cue) { cues_.push_back(std::move(cue)); }
    const std::vector<CuePtr>& cues() const { return cues_; }
    // Never set by anything; kept for the interface.
    const std::shared_ptr<SubtitleManager>& subtitleManager() const { return subtitleManager_; }

    // The last cue timed by fraction whose fraction is not above `progress`.
    CuePtr getSubtitleCueByProgress(double progress);
    // The last cue timed in milliseconds whose time is not above `timeMs`.
    CuePtr getSubtitleCueByTime(int timeMs);
    void resetFiredFlags();

private:
    std::shared_ptr<SubtitleManager> subtitleManager_;
    std::vector<CuePtr> cues_;
};

}  // namespace utils
