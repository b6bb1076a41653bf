#pragma once

#include <string>

namespace app {

// One entry of an animation controller's label table: a labelled range of
// the controlled clip's frames (from 1, end inclusive) and, in nested mode,
// the frame range of the child animation on that frame (-1 in plain mode).
class BixNunaFrameLabel {
public:
    BixNunaFrameLabel(std::string name, int startFrame, int endFrame, int nestedAnimStartFrame = -1,
                      int nestedAnimEndFrame = -1);

    const std::string& name() const { return name_; }
    int startFrame() const { return startFrame_; }
    int endFrame() const { return endFrame_; }
    int nestedAnimStartFrame() const { return nestedAnimStartFrame_; }
    int nestedAnimEndFrame() const { return nestedAnimEndFrame_; }

    // "name: hit start frame: 10 end frame: 20 nested anim start frame: -1 nested anim end frame: -1"
    std::string toString() const;

private:
    std::string name_;
    int startFrame_;
    int endFrame_;
    int nestedAnimStartFrame_;
    int nestedAnimEndFrame_;
};

}  // namespace app
