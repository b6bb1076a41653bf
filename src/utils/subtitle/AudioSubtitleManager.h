#pragma once

#include <memory>

#include "runtime/core/Timer.h"
#include "utils/sound/ISoundInstance.h"
#include "utils/subtitle/AudioSubtitleData.h"
#include "utils/subtitle/ISubtitleController.h"
#include "utils/subtitle/SubtitleDispatcher.h"

namespace utils {

// Follows the one subtitled sound that plays and, at once and on every poll
// tick while the sound is not paused, sends the cue that applies. The sound
// is held weakly; its "complete" or STOP ends the following.
class AudioSubtitleManager : public SubtitleDispatcher, public ISubtitleController {
public:
    static inline int DEFAULT_FLUSH_DELAY = 5000;

    // `flushClock` is accepted and not used.
    explicit AudioSubtitleManager(int mainClock = 250, int flushClock = 350);
    ~AudioSubtitleManager() override;
    AudioSubtitleManager(const AudioSubtitleManager&) = delete;
    AudioSubtitleManager& operator=(const AudioSubtitleManager&) = delete;

    void setSubtitledSound(const SoundInstancePtr& tSoundInst, std::shared_ptr<AudioSubtitleData> tSubtitleData);

    void onSubtitleManagerRegistration(SubtitleManager&) override {}
    void onSubtitleManagerUnRegistration(SubtitleManager&) override {}

    const runtime::Timer& mainTimer() const { return mainTimer_; }
    SoundInstancePtr soundInst() const { return soundInst_.lock(); }
    const std::shared_ptr<AudioSubtitleData>& subtitleData() const { return subtitleData_; }

private:
    void update();
    void forget();

    runtime::Timer mainTimer_;
    std::shared_ptr<AudioSubtitleData> subtitleData_;
    std::weak_ptr<ISoundInstance> soundInst_;
    runtime::ListenerKey soundListener_;
};

}  // namespace utils
