#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cranix/manager/ActivatableManager.h"
#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IInteractable.h"
#include "cranix/manager/IUpdatable.h"
#include "cranix/manager/InteractableManager.h"
#include "cranix/manager/UpdateManager.h"
#include "cranix/scene/IScene.h"
#include "cranix/scene/ISceneManager.h"
#include "cranix/scene/ISceneManagerSurfaceController.h"
#include "cranix/scene/ISceneView.h"
#include "cranix/scene/SceneSignals.h"
#include "cranix/scene/SceneStates.h"
#include "cranix/scene/TransitionTable.h"
#include "cranix/scene/ViewTable.h"

namespace cranix {

class ITransitionEffector;
class SceneManager;

// The base of every scene: a view at a time, a scene manager for the child
// scenes, update / interaction / activation managers that the scene's
// lifecycle calls fan out to, a view table, a shared transition table and the
// notifiers on which its views send navigation elements. Scenes are held by
// std::shared_ptr; make one, then init() it.
//
// A navigation completes inside navigateTo, so the view that sent the
// element may be deactivated and destroyed by the time it returns; views that
// the scene drops stay in memory until the current tick is over.
class AbstractSceneManagerScene : public IScene,
                                  public virtual IInteractable,
                                  public virtual IUpdatable,
                                  public virtual IActivatable,
                                  public std::enable_shared_from_this<AbstractSceneManagerScene> {
public:
    static constexpr const char* NAVIGATION_TYPE_VIEW = "view";
    static constexpr const char* NAVIGATION_TYPE_SCENE = "scene";
    // No navigation accepts this type.
    static constexpr const char* NAVIGATION_TYPE_SCENE_PUSH = "scene_push";
    static constexpr unsigned IENABLABLE_FLAG = 1;
    static constexpr unsigned IUPDATEABLE_FLAG = 2;
    static constexpr unsigned IACTIVATABLE_FLAG = 4;
    static constexpr unsigned ISCENE_FLAG = 8;
    static constexpr unsigned ALL_FLAGS = 15;
    static constexpr const char* EV_READY = "EV_READY";
    static constexpr const char* EV_UNREADY = "EV_UNREADY";

    AbstractSceneManagerScene();
    ~AbstractSceneManagerScene() override;

    std::shared_ptr<SceneSignals> signals;
    // Child scene entered when the scene is prepared.
    std::string entrySceneID;
    // Id of the view element the scene shows.
    std::string defaultView = "mainView";
    std::shared_ptr<ViewTable> viewTable = std::make_shared<ViewTable>();
    // Replaced by the parent's table when the scene is registered in a parent scene.
    std::shared_ptr<TransitionTable> transitionTable = std::make_shared<TransitionTable>();

    void init(const AbstractSceneManagerSceneParams& params) override;
    void initComplete();
    void destroy() override;
    void registerView(const runtime::XmlElement& viewNode) override;

    void prepare() override;
    void activate() override;
    void deactivate() override;
    void park() override;

    void enableInteraction() override;
    void disableInteraction() override;
    bool isInteractable() const override { return isEnabled_; }
    void enableUpdate() override;
    void disableUpdate() override;
    bool updateEnabled() const override { return updateEnabled_; }
    void update() override;

    void onSceneManagerRegistration(SceneManager& manager) override;
    void onTransitionMidPointIn() override {}
    void onTransitionMidPointOut() override {}

    // Registration by flags: 1, 2, 4, 8 on register; 1, 2, 8, 4 on unregister.
    template <class T>
    std::shared_ptr<T> registerObject(std::shared_ptr<T> obj, unsigned flags = ALL_FLAGS) {
        registerByFlags(SceneRegistrant::of(obj), flags);
        return obj;
    }
    template <class T>
    std::shared_ptr<T> unregister(std::shared_ptr<T> obj, unsigned flags = ALL_FLAGS) {
        unregisterByFlags(SceneRegistrant::of(obj), flags);
        return obj;
    }
    void registerByFlags(const SceneRegistrant& obj, unsigned flags) override;
    void unregisterByFlags(const SceneRegistrant& obj, unsigned flags) override;

    // Turns one navigation element into a request: a scene change through
    // the parent scene manager (or the own one for ids holding "./"), or a
    // view switch.
    virtual void navigateTo(const runtime::XmlElement& node);

    unsigned sceneState() const override { return state_; }
    unsigned state() const { return state_; }
    std::shared_ptr<runtime::DisplayObject> view() const override { return nullptr; }
    bool isTransitionReady() const override { return isReady_; }
    // The first scene manager that registered the scene; throws when there is none.
    std::shared_ptr<ISceneManager> parentSceneManager() const;
    std::shared_ptr<ISceneManager> sceneManager() const;
    const std::string& sceneID() const override { return sceneID_; }
    void setSceneID(std::string id) override { sceneID_ = std::move(id); }
    bool modal() const { return modal_; }
    void setModal(bool modal) { modal_ = modal; }

    std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }

protected:
    virtual runtime::XmlElement pragma(const runtime::XmlElement& node);
    // The element with its directive resolved, or a null element when the
    // request is to be dropped.
    virtual runtime::XmlElement processedNode(const runtime::XmlElement& node);
    virtual void setReadyState();
    virtual void unsetReadyState();
    virtual void initViewHost() {}
    virtual void initUpdateManager();
    virtual void initEnablableManager();
    virtual void initActivatableManager();
    virtual void initSceneManager();
    virtual void initSignals();
    // Replaces the current view (deactivated unless the scene is deactivated,
    // then destroyed) by `view`, registered with all flags but not activated.
    virtual void setSceneView(std::shared_ptr<ISceneView> view,
                              std::shared_ptr<ITransitionEffector> transition = nullptr);
    virtual std::shared_ptr<ISceneView> factorySceneView(const runtime::XmlElement& node);
    virtual std::shared_ptr<ISceneManagerSurfaceController> factorySurfaceController();
    virtual void addUpdateListener() {}
    virtual void removeUpdateListener() {}

    const std::shared_ptr<ISceneView>& sceneView() const { return sceneView_; }
    // The first parent scene manager, or null.
    std::shared_ptr<SceneManager> firstParentSceneManager() const;

    bool initialised_ = false;
    bool modal_ = false;
    bool isReady_ = false;
    bool isEnabled_ = true;
    bool updateEnabled_ = false;
    unsigned state_ = SceneStates::STATE_PARKED;
    int parentSceneManagerIndex_ = 0;
    std::string sceneID_;
    std::shared_ptr<SceneManager> sceneManager_;
    std::shared_ptr<UpdateManager> updateManager_;
    std::shared_ptr<ActivatableManager> activatableManager_;
    std::shared_ptr<InteractableManager> enablableManager_;
    std::shared_ptr<ISceneView> sceneView_;
    // Weak: the parent managers own the scene.
    std::vector<std::weak_ptr<SceneManager>> parentSceneManagers_;

private:
    void releaseView(const std::shared_ptr<ISceneView>& view);
};

}  // namespace cranix
