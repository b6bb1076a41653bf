#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"

namespace runtime {

// A sprite with a timeline: frames numbered from 1, labels, children placed
// per frame (see Timeline) and frame scripts.
//
// Entering a frame (by playing or by code) first brings the children in line
// with the new frame, so getChildByName right after gotoAndStop sees them,
// then runs the frame's scripts: the timeline's in the order added, then the
// instance's own (addFrameScript). Going to the frame already shown enters
// nothing. If a script moves the playhead, the old frame's remaining scripts
// are skipped.
//
// A new clip (or one given a new timeline) is on frame 1 and playing; frame
// 1's scripts run the first time the stage advances its clips with this one
// on it, or earlier when code enters a frame. A playing clip on the stage
// moves one frame per tick, looping from the last frame to the first,
// whatever its parent does.
//
// Subclasses bound to symbols attach behaviour with addFrameScript (from
// their constructor too: instance scripts outlive setTimeline) and may
// override play() and stop(); the goto and step calls change the play state
// directly, not through those two.
class MovieClip : public Sprite {
public:
    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);

    // Replaces the timeline: the old timeline's children leave, the playhead
    // goes to frame 1 and plays.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }

    // The label in force: the last one at or before the current frame ("" if none).
    std::string currentLabel() const;
    // The label on exactly the current frame ("" if none).
    std::string currentFrameLabel() const;
    // All labels in frame order.
    const std::vector<FrameLabel>& currentLabels() const;
    bool hasLabel(std::string_view label) const;

    virtual void play();
    virtual void stop();
    // Frame numbers are clamped to 1..totalFrames; an unknown label raises
    // std::invalid_argument naming the label.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    // One frame forward or back and stop; no wrap at either end.
    void nextFrame();
    void prevFrame();

    // The instance's script for `frame` (replacing any earlier one; an empty
    // function removes it).
    void addFrameScript(int frame, std::function<void()> script);

    // Driven by the stage once per tick: one frame of playback.
    void advance();
    // Whether frame 1 was entered without its scripts having run yet.
    bool hasPendingFrameScripts() const { return scriptsPending_; }
    void runPendingFrameScripts();

private:
    struct SpanState {
        std::weak_ptr<DisplayObject> child;
        bool active = false;
    };

    int frameOfLabelOrThrow(std::string_view label) const;
    void showFrame(int frame);
    void syncChildren(int previousFrame);
    void enterSpan(size_t index);
    int insertionIndex(int depth) const;
    void runFrameScripts(int frame);

    std::shared_ptr<const Timeline> timeline_;
    std::vector<SpanState> spans_;
    std::map<int, std::function<void()>> instanceScripts_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool scriptsPending_ = true;
};

}  // namespace runtime
