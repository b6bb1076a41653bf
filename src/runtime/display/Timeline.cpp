/*
 * Holds the frame data of a clip: labels, child spans and scripts, with frames counted from 1. The
 * add methods check their input and throw before storing anything, and return the timeline so
 * calls can be chained.
 */
#include "runtime/display/Timeline.h"

#include <algorithm>
#include <stdexcept>

namespace runtime {

const ChildFrameState* ChildSpan::stateAt(int frame) const {
    if (frames.empty() || !covers(frame)) return nullptr;
    // The last state holds to the end of the span: with firstFrame 5 and two states, frame 5 gives
    // index 0, and frames 6 and 9 both give 1.
    size_t index = std::min(static_cast<size_t>(frame - firstFrame), frames.size() - 1);
    return &frames[index];
}

// The factory hands out the same object on every call, so its state carries over between uses.
ChildFactory ChildSpan::instance(std::shared_ptr<DisplayObject> child) {
    return [child = std::move(child)] { return child; };
}

Timeline::Timeline(int totalFrames) : totalFrames_(totalFrames) {
    if (totalFrames < 1) throw std::invalid_argument("A timeline needs at least one frame");
    // One slot per frame, so frame - 1 is a valid index once the frame is checked.
    scripts_.resize(totalFrames);
}

void Timeline::requireFrame(int frame) const {
    if (frame < 1 || frame > totalFrames_)
        throw std::invalid_argument("Frame " + std::to_string(frame) + " is outside 1.." +
                                    std::to_string(totalFrames_));
}

Timeline& Timeline::addLabel(std::string name, int frame) {
    requireFrame(frame);
    if (frameOfLabel(name)) throw std::invalid_argument("Duplicate frame label \"" + name + "\"");
    // Keeps labels sorted by frame; a label on an already labelled frame goes after the earlier
    // ones.
    auto at = std::upper_bound(labels_.begin(), labels_.end(), frame,
                               [](int f, const FrameLabel& l) { return f < l.frame; });
    labels_.insert(at, {std::move(name), frame});
    return *this;
}

Timeline& Timeline::addSpan(ChildSpan span) {
    requireFrame(span.firstFrame);
    requireFrame(span.lastFrame);
    if (span.lastFrame < span.firstFrame) throw std::invalid_argument("A span ends before it starts");
    if (!span.factory) throw std::invalid_argument("A span needs a child factory");
    spans_.push_back(std::move(span));
    return *this;
}

Timeline& Timeline::addFrameScript(int frame, FrameScript script) {
    requireFrame(frame);
    if (script) scripts_[frame - 1].push_back(std::move(script));
    return *this;
}

std::optional<int> Timeline::frameOfLabel(std::string_view name) const {
    for (const auto& label : labels_)
        if (label.name == name) return label.frame;
    return std::nullopt;
}

const std::vector<FrameScript>& Timeline::scriptsAt(int frame) const {
    // Static, so the returned reference stays valid for frames out of range.
    static const std::vector<FrameScript> none;
    if (frame < 1 || frame > totalFrames_) return none;
    return scripts_[frame - 1];
}

}  // namespace runtime
