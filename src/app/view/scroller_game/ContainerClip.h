#pragma once

#include <memory>

#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/assets/AssetBuildHooks.h"
#include "runtime/display/MovieClip.h"

namespace app {

class AnimController;

// The holder a level object sits in, with an idle and a hit animation: the
// labels "idle" and "hit" of its child "animation" or, without one, of its
// own timeline (then it must not play on its own as well, or it advances
// twice a frame). Idle loops from a random frame; hit plays once and goes
// back to idle, unless the holder was disabled meanwhile: then it stays on
// the last frame of "hit".
//
// The animation is found once the asset library has built the holder's
// children (assetBuilt); until then the holder has no animation and no state.
class ContainerClip : public runtime::MovieClip,
                      public runtime::AssetBuildHooks,
                      public cranix::IUpdatable,
                      public cranix::IDestroyable {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_HIT = 1;
    static constexpr const char* IDLE_LABEL = "idle";
    static constexpr const char* HIT_LABEL = "hit";

    ContainerClip();
    ~ContainerClip() override;

    int state() const { return _state; }
    // Idle or hit; the current state again, or any other value, changes nothing.
    void setState(int state);
    void enable() { isEnabled_ = true; }
    void disable() { isEnabled_ = false; }
    bool isEnabled() const { return isEnabled_; }

    void update() override;
    void enableUpdate() override;
    void disableUpdate() override;
    bool updateEnabled() const override { return _updateEnabled; }
    void destroy() override;

    void assetBuilt() override;

    std::shared_ptr<AnimController> animationController;

protected:
    virtual void onHitAnimationComplete();

    int _state = -1;
    bool _updateEnabled = false;

private:
    bool isEnabled_ = true;
};

}  // namespace app
