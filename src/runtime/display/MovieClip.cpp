/*
 * Moves a playhead along a shared timeline and keeps the clip's children and scripts in step with
 * it. Playback, goto and step calls meet in showFrame, which sets the frame, lets syncChildren
 * remove, add and update children, then runs the frame's scripts. Child events and scripts may
 * move the playhead or swap the timeline, so the loops compare both after calling out and stop
 * when either has changed. spans_ runs parallel to the timeline's spans, index by index.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace runtime {

namespace {
// Only the properties the state names are written; the others keep whatever value they have.
void applyState(DisplayObject& child, const ChildFrameState& state) {
    if (state.matrix) child.setMatrix(*state.matrix);
    if (state.alpha) child.setAlpha(*state.alpha);
    if (state.visible) child.setVisible(*state.visible);
    if (state.colorTransform) child.setColorTransform(*state.colorTransform);
}
}  // namespace

MovieClip::MovieClip() { setClassName("MovieClip"); }

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) : MovieClip() { setTimeline(std::move(timeline)); }

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    // Removing children can run code that drops the last outside reference to this clip.
    auto self = keepAlive();
    auto old = std::move(spans_);
    spans_.clear();
    // A child that code has moved to another parent is left where it is.
    for (auto& state : old)
        if (auto child = state.child.lock(); child && state.active && child->parent() == this) removeChild(child);
    timeline_ = std::move(timeline);
    spans_.assign(timeline_ ? timeline_->spans().size() : 0, {});
    currentFrame_ = 1;
    playing_ = true;
    // Frame 1's children are placed at once, but its scripts wait for runPendingFrameScripts or a
    // goto.
    scriptsPending_ = true;
    syncChildren(0);
}

int MovieClip::totalFrames() const { return timeline_ ? timeline_->totalFrames() : 1; }

std::string MovieClip::currentLabel() const {
    std::string label;
    // Relies on the labels being in frame order: with labels on frames 1 and 10, frame 12 ends up
    // with the second.
    for (const auto& l : currentLabels())
        if (l.frame <= currentFrame_) label = l.name;
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : currentLabels())
        if (l.frame == currentFrame_) return l.name;
    return {};
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
    // Gives callers a reference that stays valid when there is no timeline.
    static const std::vector<FrameLabel> none;
    return timeline_ ? timeline_->labels() : none;
}

bool MovieClip::hasLabel(std::string_view label) const {
    return timeline_ && timeline_->frameOfLabel(label).has_value();
}

int MovieClip::frameOfLabelOrThrow(std::string_view label) const {
    if (timeline_)
        if (auto frame = timeline_->frameOfLabel(label)) return *frame;
    throw std::invalid_argument("Frame label \"" + std::string(label) + "\" not found in " + toString());
}

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }

void MovieClip::gotoAndStop(int frame) {
    // Set before the frame is entered, so a script on that frame that calls play() has the last
    // word.
    playing_ = false;
    showFrame(frame);
}
// The label is resolved first, so an unknown one throws before the play state or the frame
// changes.
void MovieClip::gotoAndStop(std::string_view label) { gotoAndStop(frameOfLabelOrThrow(label)); }
void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    showFrame(frame);
}
void MovieClip::gotoAndPlay(std::string_view label) { gotoAndPlay(frameOfLabelOrThrow(label)); }

void MovieClip::nextFrame() {
    playing_ = false;
    if (currentFrame_ < totalFrames()) showFrame(currentFrame_ + 1);
}

void MovieClip::prevFrame() {
    playing_ = false;
    if (currentFrame_ > 1) showFrame(currentFrame_ - 1);
}

// Only stores the script, even when the clip is already on that frame. Frames beyond the last are
// accepted but not reached.
void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (script)
        instanceScripts_[frame] = std::move(script);
    else
        instanceScripts_.erase(frame);
}

void MovieClip::advance() {
    // A clip whose first scripts are still pending does not move, so frame 1 is not skipped.
    if (!playing_ || scriptsPending_ || totalFrames() <= 1) return;
    showFrame(currentFrame_ == totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::runPendingFrameScripts() {
    if (!scriptsPending_) return;
    // Cleared first, so that a script going to the frame already shown does not enter it again.
    scriptsPending_ = false;
    runFrameScripts(currentFrame_);
}

void MovieClip::showFrame(int frame) {
    // With 10 frames, 0 becomes 1 and 99 becomes 10.
    frame = std::clamp(frame, 1, totalFrames());
    // While scripts are pending, going to the shown frame still continues, which runs them now.
    if (frame == currentFrame_ && !scriptsPending_) return;
    auto self = keepAlive();
    int previous = currentFrame_;
    currentFrame_ = frame;
    scriptsPending_ = false;
    syncChildren(previous);
    // If a child event moved the playhead, the inner call has already run the scripts of its own
    // frame.
    if (currentFrame_ == frame) runFrameScripts(frame);
}

// Brings the timeline's children in line with the current frame. Child
// events can run code that moves the playhead again; the inner call then
// finishes the job and this one stops.
void MovieClip::syncChildren(int previousFrame) {
    if (!timeline_) return;
    // Holds the old timeline, and the spans referenced below, should an event replace it.
    auto timeline = timeline_;
    const int frame = currentFrame_;
    const auto& spans = timeline->spans();
    for (size_t i = 0; i < spans.size(); ++i) {
        if (!spans_[i].active || spans[i].covers(frame)) continue;
        // The span is marked as left before removeChild, so code run by the removal finds it
        // already settled.
        spans_[i].active = false;
        auto child = spans_[i].child.lock();
        spans_[i].child.reset();
        if (child && child->parent() == this) removeChild(child);
        if (currentFrame_ != frame || timeline_ != timeline) return;
    }
    std::vector<size_t> byDepth(spans.size());
    std::iota(byDepth.begin(), byDepth.end(), 0);
    // Lower depths enter first; the stable sort keeps the timeline's order among equal depths.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&spans](size_t l, size_t r) { return spans[l].depth < spans[r].depth; });
    for (size_t i : byDepth) {
        const ChildSpan& span = spans[i];
        if (!span.covers(frame)) continue;
        if (!spans_[i].active) {
            enterSpan(i);
            if (currentFrame_ != frame || timeline_ != timeline) return;
            continue;
        }
        auto child = spans_[i].child.lock();
        if (!child || child->parent() != this) continue;  // code took it out of the timeline
        // The state is applied only when it differs from the previous frame's, so changes made by
        // code last until the timeline itself changes something.
        const ChildFrameState* now = span.stateAt(frame);
        const ChildFrameState* before = span.stateAt(previousFrame);
        if (now && (!before || !(*now == *before))) applyState(*child, *now);
    }
}

void MovieClip::enterSpan(size_t index) {
    const ChildSpan& span = timeline_->spans()[index];
    auto child = span.factory();
    // The span stays inactive, so the factory is asked again the next time the children are synced
    // on a covered frame.
    if (!child) return;
    if (!span.name.empty()) child->setName(span.name);
    if (const ChildFrameState* state = span.stateAt(currentFrame_)) applyState(*child, *state);
    // Recorded before the child is added, so a nested sync run by the add event does not create it
    // twice. Name and state are also set by then, ready for that event.
    spans_[index] = {child, true};
    // Taken out first so that the insertion index is computed on a list without it.
    if (child->parent() == this) removeChild(child);
    addChildAt(child, insertionIndex(span.depth));
}

// Above the timeline children of lower or equal depth, beneath those of
// greater depth; children added by code stay above the timeline's.
int MovieClip::insertionIndex(int depth) const {
    // With timeline children of depths 1 and 3 followed by one added by code, depth 2 goes to
    // index 1 and depth 5 to index 2, still beneath the code's child.
    const auto& spans = timeline_->spans();
    int index = 0;
    for (int k = 0; k < numChildren(); ++k) {
        const DisplayObject* child = getChildAt(k).get();
        for (size_t i = 0; i < spans_.size(); ++i) {
            if (!spans_[i].active || spans_[i].child.lock().get() != child) continue;
            if (spans[i].depth > depth) return k;
            index = k + 1;
        }
    }
    return index;
}

void MovieClip::runFrameScripts(int frame) {
    auto self = keepAlive();
    // The local reference keeps the script list alive if a script replaces the timeline.
    if (auto timeline = timeline_) {
        for (const auto& script : timeline->scriptsAt(frame)) {
            script(*this);
            if (currentFrame_ != frame || timeline_ != timeline) return;
        }
    }
    // Looked up only now, so a timeline script can still add or replace the instance script of
    // this frame.
    auto found = instanceScripts_.find(frame);
    if (found == instanceScripts_.end()) return;
    auto script = found->second;  // the script may replace itself
    script();
}

}  // namespace runtime
