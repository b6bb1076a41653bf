#pragma once

#include <map>
#include <memory>

#include "app/view/bungee_vine/interfaces/IBungeeManager.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IInteractable.h"
#include "cranix/manager/IUpdatable.h"

namespace runtime {
class DisplayObjectContainer;
class MovieClip;
class Stage;
class TouchEvent;
}  // namespace runtime

namespace app {

// Steps both ropes and lets touch points drag the characters: each touch
// point holds the character its touch began on. The stage's capture-phase
// move and end listeners live while any touch holds a character. The view
// calls only update and destroy; interaction is not switched by it.
class BungeeBaseController : public cranix::IUpdatable,
                             public cranix::IDestroyable,
                             public cranix::IInteractable,
                             public std::enable_shared_from_this<BungeeBaseController> {
public:
    static constexpr int STATE_TRACKING = IBungeeManager::STATE_TRACKING;
    static constexpr int STATE_PAINTING = IBungeeManager::STATE_PAINTING;
    static constexpr int STATE_INTRO = IBungeeManager::STATE_INTRO;
    static constexpr int STATE_IDLE = IBungeeManager::STATE_IDLE;
    static constexpr int STATE_RELEASE = IBungeeManager::STATE_RELEASE;

    BungeeBaseController(std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin,
                         std::shared_ptr<runtime::Stage> stage, std::shared_ptr<IBungeeManager> bix,
                         std::shared_ptr<IBungeeManager> nuna);
    ~BungeeBaseController() override;

    // Bix's rope, then Nuna's.
    void update() override;
    void destroy() override;

    void enableInteraction() override {}
    void disableInteraction() override {}
    bool isInteractable() const override { return false; }
    void enableUpdate() override { updating_ = true; }
    void disableUpdate() override { updating_ = false; }
    bool updateEnabled() const override { return updating_; }

    size_t heldTouches() const { return touches_.size(); }
    bool listensToStage() const;

protected:
    // Puts the touch point on the rope and starts following it.
    void hold(int touchPointID, const std::shared_ptr<IBungeeManager>& rope);
    virtual void handleTouchUp(runtime::TouchEvent& event);
    virtual void handleTouchMove(runtime::TouchEvent& event);

    std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin;
    std::shared_ptr<runtime::Stage> stage;
    std::shared_ptr<IBungeeManager> bixManager;
    std::shared_ptr<IBungeeManager> nunaManager;
    std::shared_ptr<runtime::MovieClip> bix;
    std::shared_ptr<runtime::MovieClip> nuna;

private:
    void stopListeningToStage();

    std::map<int, std::shared_ptr<IBungeeManager>> touches_;
    bool updating_ = true;
    bool destroyed_ = false;
};

}  // namespace app
