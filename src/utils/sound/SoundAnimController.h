#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Signal.h"
#include "runtime/display/MovieClip.h"
#include "utils/sound/ISoundInstance.h"

namespace utils {

// Plays a registered sound and holds a clip on the frame that the sound's
// elapsed play time calls for at a fixed animation rate, following the
// sound's pause and resume. `complete` is sent when the sound ends by itself
// (after the completion callback), is stopped, or cannot be played at all.
class SoundAnimController : public std::enable_shared_from_this<SoundAnimController> {
public:
    using Callback = std::function<void()>;
    static constexpr int kDefaultFrameRate = 25;

    // An empty channel id plays on the default channel; fps -1 takes the
    // stage's rate when the clip is on a stage, else 25.
    SoundAnimController(std::shared_ptr<runtime::MovieClip> subjectclip, std::string label,
                        const std::string& channelid = {}, int fps = -1, double vol = 1, double pan = 0,
                        double offset = 0, int loop = 0, Callback oncomplete = {});
    ~SoundAnimController();
    SoundAnimController(const SoundAnimController&) = delete;
    SoundAnimController& operator=(const SoundAnimController&) = delete;

    // Answers the instance it started, or null when the sound could not be
    // played (then `complete` has been sent).
    SoundInstancePtr play();

    runtime::Signal<> complete;

    const std::shared_ptr<runtime::MovieClip>& subjClip() const { return subjClip_; }
    const std::string& label() const { return label_; }
    const std::string& channelID() const { return channelID_; }
    int targFrameRate() const { return targFrameRate_; }
    const SoundInstancePtr& soundInst() const { return soundInst_; }
    int64_t startTime() const { return startTime_; }
    int64_t playheadTime() const { return playheadTime_; }
    int64_t pausePlayheadTime() const { return pausePlayheadTime_; }

private:
    static int64_t now();
    void onFrame();
    void onSoundEvent(const SoundEvent& event);
    void onSoundComplete();
    void listenToFrames();
    void stopListeningToFrames();
    void stopListeningToSound();

    std::shared_ptr<runtime::MovieClip> subjClip_;
    std::string label_;
    std::string channelID_;
    double vol_;
    double pan_;
    double offset_;
    int loop_;
    Callback onComplete_;
    SoundInstancePtr soundInst_;
    int64_t startTime_ = 0;
    int64_t playheadTime_ = 0;
    int64_t pausePlayheadTime_ = 0;
    int targFrameRate_ = kDefaultFrameRate;
    runtime::ListenerKey frameListener_;
    bool listeningToFrames_ = false;
    runtime::ListenerKey soundListener_;
};

}  // namespace utils
