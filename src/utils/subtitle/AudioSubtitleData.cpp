/*
 * Picks the cue that applies at a playback point by scanning the list from its end, so list order,
 * not the cues' own times, decides when several match.
 */
#include "utils/subtitle/AudioSubtitleData.h"

namespace utils {

namespace {

// With cues listed at 0, 1000 and 3000 ms, a time of 2500 skips the last and returns the one at
// 1000.
template <class Applies>
AudioSubtitleData::CuePtr lastThat(const std::vector<AudioSubtitleData::CuePtr>& cues, Applies applies) {
    for (auto it = cues.rbegin(); it != cues.rend(); ++it) {
        if (applies(**it)) {
            (*it)->alreadyFired = true;
            return *it;
        }
    }
    return nullptr;
}

}  // namespace

AudioSubtitleData::CuePtr AudioSubtitleData::getSubtitleCueByProgress(double progress) {
    return lastThat(cues_, [progress](const AudioSubtitleCue& c) { return c.progress != -1 && c.progress <= progress; });
}

AudioSubtitleData::CuePtr AudioSubtitleData::getSubtitleCueByTime(int timeMs) {
    return lastThat(cues_, [timeMs](const AudioSubtitleCue& c) { return c.time_ms != -1 && c.time_ms <= timeMs; });
}

void AudioSubtitleData::resetFiredFlags() {
    for (auto& cue : cues_) cue->alreadyFired = false;
}

}  // namespace utils
