#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geom/Geometry.h"

namespace runtime {

class DisplayObject;
class MovieClip;

struct FrameLabel {
    std::string name;
    int frame;
    bool operator==(const FrameLabel&) const = default;
};

// What the timeline sets on a child on one frame; an unset field is left as
// the child has it (code may move a child the timeline does not animate).
struct ChildFrameState {
    std::optional<Matrix> matrix = {};
    std::optional<double> alpha = {};
    std::optional<bool> visible = {};
    std::optional<ColorTransform> colorTransform = {};
    bool operator==(const ChildFrameState&) const = default;
};

using ChildFactory = std::function<std::shared_ptr<DisplayObject>()>;

// One child placed over the frames firstFrame..lastFrame. The factory runs
// each time the playhead enters the span from outside it; while the playhead
// stays inside, the same instance stays (its identity, state and own
// timeline carry on). Depth orders the timeline's children: lower is beneath.
// frames[i] is the child's state on firstFrame + i; the last entry holds for
// the rest of the span, and an empty list leaves the child to code. The
// asset library computes keyframe tweens and hands in one state per frame.
struct ChildSpan {
    int firstFrame = 1;
    int lastFrame = 1;
    int depth = 0;
    std::string name = {};
    ChildFactory factory = {};
    std::vector<ChildFrameState> frames = {};

    // The state on `frame`, or null when the span sets nothing.
    const ChildFrameState* stateAt(int frame) const;
    bool covers(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
    // A factory that hands out one given instance every time: on each entry
    // into the span it comes back as it was left.
    static ChildFactory instance(std::shared_ptr<DisplayObject> child);
};

// A script run when its clip enters its frame.
using FrameScript = std::function<void(MovieClip&)>;

// The description of a timeline clip, shared by all its instances: frame
// count, labels, child spans and frame scripts. Build it, then hand it to
// MovieClip as a std::shared_ptr<const Timeline>.
//
//   auto t = std::make_shared<Timeline>(10);
//   t->addLabel("idle", 1).addLabel("walk", 5);
//   t->addSpan({.firstFrame = 1, .lastFrame = 10, .depth = 1, .name = "body", .factory = makeBody});
//   t->addFrameScript(10, [](MovieClip& clip) { clip.stop(); });
//
// Invalid frames, spans without a factory and duplicate label names raise
// std::invalid_argument.
class Timeline {
public:
    explicit Timeline(int totalFrames = 1);

    int totalFrames() const { return totalFrames_; }

    Timeline& addLabel(std::string name, int frame);
    Timeline& addSpan(ChildSpan span);
    // Scripts on one frame run in the order added.
    Timeline& addFrameScript(int frame, FrameScript script);

    // In frame order (labels on one frame in the order added).
    const std::vector<FrameLabel>& labels() const { return labels_; }
    std::optional<int> frameOfLabel(std::string_view name) const;
    const std::vector<ChildSpan>& spans() const { return spans_; }
    const std::vector<FrameScript>& scriptsAt(int frame) const;

private:
    void requireFrame(int frame) const;

    int totalFrames_;
    std::vector<FrameLabel> labels_;
    std::vector<ChildSpan> spans_;
    std::vector<std::vector<FrameScript>> scripts_;
};

}  // namespace runtime
