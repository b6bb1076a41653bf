#pragma once

#include <memory>
#include <string>

#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/IUpdateSceneOnMidpoint.h"

namespace runtime {
class DisplayObjectContainer;
class MovieClip;
}  // namespace runtime

namespace cranix {

// Plays a clip frame by frame over the scenes, shown in a container while the
// change runs, and sends "TransitionEvent.MIDPOINT" on the step that shows
// the clip's middle frame (its frame count divided by 2, whole part); the
// scene manager swaps the scenes there. A change whose steps never land on
// that frame (short clips, larger speeds) sends the midpoint at its end
// instead, so the entered scene is shown all the same.
class WipeTransitionEffector : public BasicTransitionEffector2D, public IUpdateSceneOnMidpoint {
public:
    WipeTransitionEffector(std::shared_ptr<runtime::MovieClip> clip,
                           std::shared_ptr<runtime::DisplayObjectContainer> container, int speed = 1,
                           std::string soundRef = {});
    ~WipeTransitionEffector() override;

    // Does nothing for null.
    void setAnimation(std::shared_ptr<runtime::MovieClip> clip);
    void transitionMidPoint() override;
    // Advances the clip by `speed` frames (at most to its last), sends the
    // midpoint on its middle frame and ends the change on its last.
    void step() override;
    void destroy() override;

    const std::shared_ptr<runtime::MovieClip>& clip() const { return clip_; }
    int midPointFrame() const { return midPointFrame_; }
    double progress() const { return progress_; }

protected:
    void beginTransition() override;
    void endTransition() override;

    std::shared_ptr<runtime::MovieClip> clip_;
    int midPointFrame_ = 0;
    double progress_ = 0;
    int speed_ = 1;
    std::shared_ptr<runtime::DisplayObjectContainer> container_;

private:
    bool midpointSent_ = false;
};

}  // namespace cranix
