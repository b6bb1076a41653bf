#pragma once

#include <memory>
#include <string>

#include "cranix/scene/ITransitionEffector.h"

namespace cranix {

// The instant effector: a change ends inside transitionScenes. With a sound
// reference it plays that sound on the effects channel when a change between
// two scenes begins. Subclasses with a duration override beginTransition and
// call endTransition when they are done.
class BasicTransitionEffector2D : public ITransitionEffector, public std::enable_shared_from_this<BasicTransitionEffector2D> {
public:
    explicit BasicTransitionEffector2D(std::string soundRef = {});

    // The instant transition without sound, shared by every user for the whole run.
    static const std::shared_ptr<ITransitionEffector>& SNAP();

    void transitionScenes(std::shared_ptr<IScene> source, std::shared_ptr<IScene> target,
                          EndCallback onEnd = {}) override;
    // Ends the running change, if any.
    void step() override;
    bool isTransiting() const override { return isTransiting_; }
    std::shared_ptr<IScene> sourceScene() const override { return sourceScene_; }
    std::shared_ptr<IScene> targetScene() const override { return targetScene_; }

    // Drops the scenes, the callback and the sound reference.
    void destroy() override;

    std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }

protected:
    virtual void beginTransition();
    // Not guarded: called while idle it sends another COMPLETE without scenes
    // and calls no callback.
    virtual void endTransition();

    std::shared_ptr<IScene> sourceScene_;
    std::shared_ptr<IScene> targetScene_;
    bool isTransiting_ = false;
    EndCallback callbackOnEnd_;
    std::string soundRef_;
};

}  // namespace cranix
