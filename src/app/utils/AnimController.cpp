/*
 * Plays labelled stretches of a movie clip one frame per update() call. The constructor turns the
 * labels into a table of ranges, a play request picks a range and shows its first frame, and
 * update() then steps until the range loops or completes. In nested mode the outer clip rests on
 * the label's frame while a named child on that frame is stepped instead. Requests and updates
 * share the range, the loop flag and the callback, so a new request replaces what the last one
 * set.
 */
#include "app/utils/AnimController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "utils/log/Debug.h"

namespace app {

AnimController::AnimController(std::shared_ptr<runtime::MovieClip> clip, bool nested, std::string nestedInstanceName)
    : animIsNested(nested), nestedAnimInstanceName(std::move(nestedInstanceName)), clip_(std::move(clip)) {
    // Without a clip the table stays empty, and later requests and updates return early.
    if (!clip_) return;
    clip_->gotoAndStop(1);
    animIsNested ? buildNestedTable() : buildPlainTable();
}

AnimController::~AnimController() = default;

void AnimController::buildPlainTable() {
    const auto& labels = clip_->currentLabels();
    const int last = clip_->totalFrames();
    for (size_t i = 0; i < labels.size(); ++i) {
        const int start = labels[i].frame;
        // A range ends just before the next label: labels at 1, 10 and 20 in a 30-frame clip give
        // 1-9, 10-19 and 20-30. When two labels share a frame the next one minus 1 would fall
        // before the start, so max() keeps a one-frame range.
        const int end = i + 1 < labels.size() ? std::max(start, labels[i + 1].frame - 1) : last;
        frameLabelData_.insert_or_assign(labels[i].name, BixNunaFrameLabel(labels[i].name, start, end));
    }
}

// Visits every frame, because the child of a state can only be looked up while its frame is shown.
// The outer range is that single frame, and the child's own length becomes the nested range.
void AnimController::buildNestedTable() {
    for (int frame = 1; frame <= clip_->totalFrames(); ++frame) {
        clip_->gotoAndStop(frame);
        const auto child = childOnShownFrame();
        if (child) child->gotoAndStop(1);
        const auto label = clip_->currentFrameLabel();
        if (label.empty()) continue;
        // A state without its child keeps an entry; asking for it warns.
        const int childEnd = child ? child->totalFrames() : -1;
        frameLabelData_.insert_or_assign(label, BixNunaFrameLabel(label, frame, frame, child ? 1 : -1, childEnd));
    }
    // The walk leaves the clip on its last frame, so both clip and child are put back to their
    // first.
    clip_->gotoAndStop(1);
    if (const auto child = childOnShownFrame()) child->gotoAndStop(1);
}

std::shared_ptr<runtime::MovieClip> AnimController::childOnShownFrame() const {
    if (!clip_) return nullptr;
    return std::dynamic_pointer_cast<runtime::MovieClip>(clip_->getChildByName(nestedAnimInstanceName));
}

void AnimController::playFrom(const FrameRef& frame, bool loopRange, bool randomStart, Callback onComplete) {
    loop = loopRange;
    onCompleteCallback = std::move(onComplete);
    if (!clip_) return;
    if (const auto* label = std::get_if<std::string>(&frame)) {
        startLabel(*label, randomStart);
    } else if (const int number = std::get<int>(frame); number >= 1) {
        startFrameNumber(number);
    }
}

void AnimController::playLabel(const std::string& label, bool loopRange, Callback onComplete) {
    playFrom(label, loopRange, false, std::move(onComplete));
}

// Leaves the clip where it is when the label is unknown; otherwise the range is set before the
// frame is shown.
void AnimController::startLabel(const std::string& label, bool randomStart) {
    const auto found = frameLabelData_.find(label);
    if (found == frameLabelData_.end()) {
        utils::Debug::warning("Frame label: \"" + label + "\" not found!");
        fail();
        return;
    }
    currentFrameLabel_ = found->second;
    currentStartFrame = found->second.startFrame();
    currentEndFrame = found->second.endFrame();
    int shown = currentStartFrame;
    if (randomStart) {
        const double r = runtime::Context::current().random().next();
        // For the range 10-19 and r = 0.5 this adds floor(4.5) = 4 and starts on 14. A nested
        // state starts and ends on the same frame, so a random start adds nothing there.
        shown += static_cast<int>(std::floor(r * (currentEndFrame - currentStartFrame)));
    }
    clip_->gotoAndStop(shown);
    isPlaying_ = true;
    if (animIsNested && takeNestedAnimation()) {
        // Asking again for the state already shown restarts its animation.
        nestedAnimation->gotoAndStop(std::max(1, found->second.nestedAnimStartFrame()));
    }
}

void AnimController::startFrameNumber(int frame) {
    // With no label entry, a nested child plays through all of its frames in update().
    currentFrameLabel_.reset();
    // The range covers the whole clip, so a loop goes back to frame 1 and not to the requested
    // frame.
    currentStartFrame = 1;
    currentEndFrame = clip_->totalFrames();
    // A number past the end is held at the last frame: 50 in a 30-frame clip shows 30.
    clip_->gotoAndStop(std::min(frame, currentEndFrame));
    isPlaying_ = true;
    if (animIsNested) takeNestedAnimation();
}

bool AnimController::takeNestedAnimation() {
    // Looked up afresh after the outer clip has moved, since another frame may hold another child.
    nestedAnimation = childOnShownFrame();
    if (nestedAnimation) return true;
    utils::Debug::warning("Nested animation with instance name: \"" + nestedAnimInstanceName + "\" not found!");
    fail();
    return false;
}

void AnimController::fail() {
    isPlaying_ = false;
    // A failed request's callback must not run at the end of a later play.
    onCompleteCallback = nullptr;
}

void AnimController::stopAt(const FrameRef& frame) {
    playFrom(frame);
    // playFrom() has already shown the frame; clearing the flag keeps update() from moving on.
    isPlaying_ = false;
}

// Continues from the frame now shown, without a jump, and keeps a callback that is still pending.
// In nested mode the last label's entry, if there is one, still sets the child's range.
void AnimController::play(bool loopRange) {
    if (!clip_) return;
    loop = loopRange;
    currentStartFrame = 1;
    currentEndFrame = clip_->totalFrames();
    isPlaying_ = true;
    if (animIsNested && !nestedAnimation) takeNestedAnimation();
}

void AnimController::stop() {
    isPlaying_ = false;
    loop = false;
    // Dropped without being called: stopping does not count as completion.
    onCompleteCallback = nullptr;
}

void AnimController::update() {
    if (!updateEnabled_ || !isPlaying_ || !clip_) return;
    if (!animIsNested) {
        // Held here: a frame script or the callback may destroy the controller.
        const auto clip = clip_;
        step(*clip, currentStartFrame, currentEndFrame);
        return;
    }
    if (!nestedAnimation) {
        isPlaying_ = false;
        return;
    }
    // Without an entry (whole-clip requests) the child plays all its frames.
    const bool entry = currentFrameLabel_ && currentFrameLabel_->nestedAnimEndFrame() >= 1;
    const int start = entry ? currentFrameLabel_->nestedAnimStartFrame() : 1;
    const int end = entry ? currentFrameLabel_->nestedAnimEndFrame() : nestedAnimation->totalFrames();
    const auto child = nestedAnimation;
    step(*child, start, end);
}

void AnimController::step(runtime::MovieClip& target, int start, int end) {
    // The end frame stays up for one update before anything follows: in the range 10-19, a call on
    // 18 shows 19, and the next one loops to 10 or completes.
    if (target.currentFrame() < end) {
        target.nextFrame();
    } else if (loop) {
        target.gotoAndStop(start);
    } else {
        complete();
    }
}

void AnimController::complete() {
    // Cleared before the callback runs, so a play request made inside it is not switched off
    // afterwards.
    isPlaying_ = false;
    // Taken out first: the callback may start a new range with a new callback.
    if (auto callback = std::exchange(onCompleteCallback, nullptr)) callback();
}

void AnimController::destroy() {
    isPlaying_ = false;
    nestedAnimation.reset();
    // The member is emptied before the clip is stopped, so a repeated call has no clip left to
    // touch.
    if (const auto clip = std::exchange(clip_, nullptr)) clip->stop();
    currentFrameLabel_.reset();
    frameLabelData_.clear();
    onCompleteCallback = nullptr;
}

}  // namespace app
