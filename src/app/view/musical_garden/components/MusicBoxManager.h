#pragma once

#include <memory>
#include <vector>

#include "app/view/musical_garden/components/VariableSpeedClipController.h"
#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IDestroyable.h"
#include "runtime/core/Signal.h"
#include "utils/sound/SoundInstance.h"

namespace runtime {
class MovieClip;
class Event;
}  // namespace runtime

namespace app {

// Times a musical garden game: plays "SFXMusicBox" once on the global music
// channel while the handle ("anim") turns, faster once the tune passes
// 21000 and 39500 ms. When the tune plays out, or a player taps the box,
// musicEndSignal fires once, the handle hides and "popClip" plays.
class MusicBoxManager : public cranix::IActivatable, public cranix::IDestroyable {
public:
    static constexpr const char* TUNE = "SFXMusicBox";
    static constexpr double HANDLE_SPEED_STEP = 2;
    static constexpr int PROGRESS_CHECK_EVERY = 15;
    static constexpr double FIRST_SPEED_UP_MS = 21000;
    static constexpr double SECOND_SPEED_UP_MS = 39500;

    explicit MusicBoxManager(std::shared_ptr<runtime::MovieClip> box);
    ~MusicBoxManager() override;

    void activate() override;
    void deactivate() override {}
    void update();
    void pause();
    // Plays on from the kept position in a new instance (the paused one is
    // stopped), only while paused between the start and the end.
    void unpause();
    void reset();
    void destroy() override;

    bool ended() const { return ended_; }
    bool started() const { return started_; }
    double speed() const { return handle_.speed(); }
    const utils::SoundInstancePtr& tune() const { return tune_; }

    std::shared_ptr<runtime::MovieClip> skin;
    runtime::Signal<> musicEndSignal;

private:
    void play(double fromMs);
    void checkProgress();
    void onTap(runtime::Event&);
    void onTuneComplete();
    void announceEnd();
    void listenForTaps(bool on);

    std::shared_ptr<runtime::MovieClip> popClip_;
    VariableSpeedClipController handle_;
    utils::SoundInstancePtr tune_;
    int updateCount_ = 0;
    std::vector<double> thresholds_;
    double savedPositionMs_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool hearingTaps_ = false;
    bool paused_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
