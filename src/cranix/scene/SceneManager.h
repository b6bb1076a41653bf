#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cranix/manager/AbstractManager.h"
#include "cranix/manager/IUpdatable.h"
#include "cranix/scene/ISceneManager.h"
#include "cranix/scene/ISceneManagerSurfaceController.h"
#include "cranix/scene/ITransitionEffector.h"
#include "cranix/scene/NavigationParams.h"
#include "cranix/scene/TransitionObject.h"
#include "runtime/core/Timer.h"
#include "runtime/events/EventDispatcher.h"

namespace cranix {

class IScene;
class TransitionEvent;

// Holds a scene's child scenes by id and moves them on and off: plain
// changes, a modal scene laid over the current one and taken away again, and
// a queue, polled every 500 ms while requests wait, for requests that cannot
// run at once. Every change runs through an effector (the instant SNAP unless
// the request or a registered pair names another); with SNAP a change is
// complete, including the parking of the scene left, when gotoScene returns.
//
// Always held by std::shared_ptr (scenes keep a weak reference to the
// managers that registered them). Make it while the context whose scheduler
// should run its timer is current.
class SceneManager : public AbstractManager<IScene>,
                     public runtime::EventDispatcher,
                     public ISceneManager,
                     public virtual IUpdatable,
                     public std::enable_shared_from_this<SceneManager> {
public:
    static constexpr int64_t QUEUE_POLL_MS = 500;

    SceneManager();
    ~SceneManager() override;

    // Stores a scene under its sceneID (a later scene replaces an earlier one
    // in the map; both stay registered) and tells it. Returns the scene.
    Object registerObject(Object obj) override;
    // Destroys the scene once its last entry leaves the list, and clears its
    // id's entry only while that entry names it. The manager forgets it as
    // current, next, previous or modal scene.
    bool unregister(const Object& obj) override;

    void setSurface(std::shared_ptr<ISceneManagerSurfaceController> controller);
    const std::shared_ptr<ISceneManagerSurfaceController>& surfaceController() const { return surfaceController_; }

    std::shared_ptr<IScene> getSceneByID(const std::string& id) const override;
    const SceneMap& getScenes() const override { return scenesByID_; }
    const SceneMap& scenesByID() const { return scenesByID_; }

    void gotoScene(const NavigationParams& params) override;
    void transitionScenes(const TransitionObject& record);
    std::shared_ptr<ITransitionEffector> getTransitionEffector(const std::shared_ptr<IScene>& sceneA,
                                                               const std::shared_ptr<IScene>& sceneB) const;
    void registerTransition(std::shared_ptr<IScene> source, std::shared_ptr<IScene> target,
                            std::shared_ptr<ITransitionEffector> effector, bool bidirectional = true);
    void setDefaultTransitionEffector(std::shared_ptr<ITransitionEffector> effector);
    const std::shared_ptr<ITransitionEffector>& defaultTransitionEffector() const {
        return defaultTransitionEffector_;
    }
    // Takes the current scene away without a change.
    void unsetCurrentScene();

    // Steps a running change, then updates the current scene when its
    // updates are on.
    void update() override;
    void enableUpdate() override {}
    void disableUpdate() override {}
    bool updateEnabled() const override { return true; }

    bool isTransiting() const;
    std::shared_ptr<IScene> currentScene() const override { return currentScene_; }
    std::shared_ptr<IScene> previousScene() const override { return prevScene_; }
    std::shared_ptr<IScene> nextScene() const { return nextScene_; }
    std::shared_ptr<IScene> modalScene() const { return modalScene_; }
    bool timerRunning() const { return sceneReadyTimer_ && sceneReadyTimer_->running(); }
    size_t queuedCount() const { return queuedTransitions_.size(); }

    void destroy() override;

    std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }

protected:
    void queueTransition(const NavigationParams& params);
    std::optional<NavigationParams> dequeueTransition();
    void stepTransition();
    void onTransitionEnd(const TransitionObject& record);
    void handleTransitionMidPoint(TransitionEvent& event);
    void handleSceneReadyTimer();

private:
    unsigned chooseBehaviour(const NavigationParams& params, const std::shared_ptr<IScene>& target) const;
    void carryOut(unsigned behaviour, const NavigationParams& params, const std::shared_ptr<IScene>& target);
    void giveWay(const NavigationParams& params);
    void listenForMidpoint(const std::shared_ptr<ITransitionEffector>& effector);
    void stopListeningForMidpoint(const std::shared_ptr<ITransitionEffector>& effector);
    void sendTransitionEvent(const char* type, std::shared_ptr<IScene> source, std::shared_ptr<IScene> target);
    void addToSurface(const std::shared_ptr<IScene>& scene);
    void removeFromSurface(const std::shared_ptr<IScene>& scene);
    void forget(const std::shared_ptr<IScene>& scene);

    std::shared_ptr<IScene> currentScene_;
    std::shared_ptr<IScene> nextScene_;
    std::shared_ptr<IScene> prevScene_;
    std::shared_ptr<ISceneManagerSurfaceController> surfaceController_;
    std::shared_ptr<ITransitionEffector> transitionEffector_;
    std::unique_ptr<runtime::Timer> sceneReadyTimer_;
    std::shared_ptr<IScene> modalScene_;
    std::shared_ptr<ITransitionEffector> defaultTransitionEffector_;
    SceneMap scenesByID_;
    std::deque<NavigationParams> queuedTransitions_;
    std::vector<TransitionObject> registeredTransitions_;
    // The effector whose midpoint this manager listens to, if any.
    std::weak_ptr<ITransitionEffector> midpointSource_;
};

}  // namespace cranix
