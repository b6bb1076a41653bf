#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/utils/BixNunaFrameLabel.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"

namespace runtime {
class MovieClip;
}

namespace app {

// Plays labelled ranges of an authored clip, one frame per update, with
// looping, a random start and a completion callback. The clip's own
// timeline never runs: every change shows one frame and stops there.
//
// Plain mode: each label marks a range of the clip's own frames, up to the
// frame before the next label (the last one to the clip's end).
// Nested mode: each labelled frame is a state holding a child clip (by
// default named "clip") whose frames are the animation; the controller
// shows the state's frame and steps the child.
//
// The owner calls update() from its own update and switches stepping on
// with enableUpdate(); requests made while stepping is off show their first
// frame at once.
class AnimController : public cranix::IUpdatable, public cranix::IDestroyable {
public:
    using Callback = std::function<void()>;
    // A frame label or a frame number.
    using FrameRef = std::variant<std::string, int>;

    static constexpr const char* DEFAULT_NESTED_INSTANCE_NAME = "clip";

    // Shows frame 1 of the clip, stops it and builds the label table.
    explicit AnimController(std::shared_ptr<runtime::MovieClip> clip, bool nested = false,
                            std::string nestedInstanceName = DEFAULT_NESTED_INSTANCE_NAME);
    ~AnimController() override;
    AnimController(const AnimController&) = delete;
    AnimController& operator=(const AnimController&) = delete;

    bool animIsNested = false;
    std::string nestedAnimInstanceName = DEFAULT_NESTED_INSTANCE_NAME;
    // The range restarts at its end; a looping range never completes.
    bool loop = false;
    // Called once when a non-looping range ends.
    Callback onCompleteCallback;

    void enableUpdate() override { updateEnabled_ = true; }
    void disableUpdate() override { updateEnabled_ = false; }
    bool updateEnabled() const override { return updateEnabled_; }
    // One frame of the range; at its end a loop restarts and otherwise the
    // range completes (the end frame was on screen for one update).
    void update() override;

    // Starts the labelled range (a missing label logs a warning and stops
    // playing) or, for a frame number of 1 or more, the whole clip from that
    // frame (clamped to the last). With randomStart a label starts on a
    // random frame of its range other than the end.
    void playFrom(const FrameRef& frame, bool loop = false, bool randomStart = false, Callback onComplete = {});
    void playLabel(const std::string& label, bool loop = false, Callback onComplete = {});
    // Shows the range's first frame (or the given frame) and does not play.
    void stopAt(const FrameRef& frame);
    // The whole clip, from the frame now shown; the stored callback stays.
    void play(bool loop = true);
    // Not playing, loop off, the callback dropped.
    void stop();
    void destroy() override;

    // Null once destroyed.
    const std::shared_ptr<runtime::MovieClip>& clip() const { return clip_; }
    // The entry being played; none after a frame-number request.
    const std::optional<BixNunaFrameLabel>& currentFrameLabel() const { return currentFrameLabel_; }
    bool isPlaying() const { return isPlaying_; }
    // The label table, by label name.
    const std::map<std::string, BixNunaFrameLabel>& frameLabelData() const { return frameLabelData_; }

protected:
    // Nested mode: the child clip of the frame now shown.
    std::shared_ptr<runtime::MovieClip> nestedAnimation;
    int currentStartFrame = 0;
    int currentEndFrame = 0;

private:
    void buildPlainTable();
    void buildNestedTable();
    // The child of the nested instance name on the frame now shown, or null.
    std::shared_ptr<runtime::MovieClip> childOnShownFrame() const;
    void startLabel(const std::string& label, bool randomStart);
    void startFrameNumber(int frame);
    // Takes the shown frame's child; warns and stops playing when it is missing.
    bool takeNestedAnimation();
    void fail();
    void step(runtime::MovieClip& target, int start, int end);
    void complete();

    std::shared_ptr<runtime::MovieClip> clip_;
    std::optional<BixNunaFrameLabel> currentFrameLabel_;
    std::map<std::string, BixNunaFrameLabel> frameLabelData_;
    bool updateEnabled_ = false;
    bool isPlaying_ = false;
};

}  // namespace app
