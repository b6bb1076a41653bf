/*
 * Drives a scene through prepare, activate, deactivate and park, and routes the navigation
 * elements sent to it. init() comes first: it creates the managers, and prepare() does nothing
 * until the ready flag is set. registerByFlags() spreads an object over the managers, and the
 * lifecycle calls reach it from there, while the current child scene is called directly and ahead
 * of them. A called object may navigate or tear the scene down in the middle of a method, so
 * several methods hold managers and views in local copies.
 */
#include "cranix/scene/AbstractSceneManagerScene.h"

#include <stdexcept>
#include <utility>

#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/NavigationParams.h"
#include "cranix/scene/SceneManager.h"
#include "runtime/core/Context.h"
#include "runtime/events/Event.h"
#include "utils/log/Debug.h"

namespace cranix {

using utils::Debug;

AbstractSceneManagerScene::AbstractSceneManagerScene() = default;
AbstractSceneManagerScene::~AbstractSceneManagerScene() = default;

void AbstractSceneManagerScene::init(const AbstractSceneManagerSceneParams& params) {
    if (initialised_) throw std::runtime_error("attempted to re-initialise scene");
    // destroy() does not clear this flag, so a scene that was torn down cannot be initialised
    // again.
    initialised_ = true;
    initViewHost();
    // The three managers must exist before initSceneManager(), which registers the scene manager
    // with them: registerByFlags() passes over a null manager without any error.
    initUpdateManager();
    initEnablableManager();
    initActivatableManager();
    initSceneManager();
    initSignals();
    sceneID_ = params.sceneID;
    if (params.manageUpdate) addUpdateListener();
    // isEnabled_ starts as true, so this call takes effect and leaves both the scene and
    // enablableManager_ off until activate().
    disableInteraction();
    initComplete();
}

void AbstractSceneManagerScene::initComplete() { setReadyState(); }

void AbstractSceneManagerScene::initUpdateManager() { updateManager_ = std::make_shared<UpdateManager>(); }
void AbstractSceneManagerScene::initEnablableManager() {
    enablableManager_ = std::make_shared<InteractableManager>();
}
void AbstractSceneManagerScene::initActivatableManager() {
    activatableManager_ = std::make_shared<ActivatableManager>();
}

void AbstractSceneManagerScene::initSceneManager() {
    sceneManager_ = std::make_shared<SceneManager>();
    sceneManager_->setSurface(factorySurfaceController());
    registerObject(sceneManager_, ALL_FLAGS);
}

void AbstractSceneManagerScene::initSignals() {
    signals = std::make_shared<SceneSignals>();
    if (auto self = weak_from_this().lock()) {
        // Held weakly and kept alive while the navigation runs.
        signals->sceneNavigationSignal->add(self, &AbstractSceneManagerScene::navigateTo);
    } else {
        // Taken when no shared_ptr owns the scene, so there is nothing to hold weakly; the pointer
        // is valid only while the scene lives.
        signals->sceneNavigationSignal->add(this, &AbstractSceneManagerScene::navigateTo);
    }
}

std::shared_ptr<ISceneManagerSurfaceController> AbstractSceneManagerScene::factorySurfaceController() {
    return nullptr;
}

// With this null result a view switch only removes the current view; subclasses override it to
// build one from the element.
std::shared_ptr<ISceneView> AbstractSceneManagerScene::factorySceneView(const runtime::XmlElement&) {
    return nullptr;
}

void AbstractSceneManagerScene::setReadyState() {
    // Set before the dispatch, so a listener that calls prepare() from its handler passes the
    // readiness test.
    isReady_ = true;
    runtime::Event ready(EV_READY);
    dispatchEvent(ready);
}

void AbstractSceneManagerScene::unsetReadyState() {
    isReady_ = false;
    runtime::Event unready(EV_UNREADY);
    dispatchEvent(unready);
}

void AbstractSceneManagerScene::registerView(const runtime::XmlElement& viewNode) {
    if (viewTable) viewTable->registerView(viewNode);
}

void AbstractSceneManagerScene::prepare() {
    if (!isTransitionReady()) return;
    // Without a view table the factory receives a null element, so an override has to cope with
    // one.
    setSceneView(factorySceneView(viewTable ? viewTable->getView(defaultView) : runtime::XmlElement()));
    if (!entrySceneID.empty() && sceneManager_) {
        sceneManager_->gotoScene(NavigationParams(entrySceneID, BasicTransitionEffector2D::SNAP(), false, false));
    }
    state_ = SceneStates::STATE_PREPARED;
    Debug::log(sceneID_, "prepared.");
}

void AbstractSceneManagerScene::activate() {
    Debug::log(sceneID_, "activating...");
    // The child goes first and state_ changes last, so everything called from here still reads the
    // scene's former state.
    if (sceneManager_) {
        if (const auto child = sceneManager_->currentScene()) child->activate();
    }
    enableUpdate();
    enableInteraction();
    // The local copy keeps the manager alive through its fan-out, even if a called object destroys
    // the scene and so resets the member.
    if (const auto activation = activatableManager_) activation->activate();
    state_ = SceneStates::STATE_ACTIVATED;
    Debug::log(sceneID_, "activated.");
}

void AbstractSceneManagerScene::deactivate() {
    Debug::log(sceneID_, "deactivating...");
    if (sceneManager_) {
        if (const auto child = sceneManager_->currentScene()) child->deactivate();
    }
    // Input is cut before updates stop and before the activation fan-out, so the registered
    // objects are told to refuse input while they are still active.
    disableInteraction();
    disableUpdate();
    if (const auto activation = activatableManager_) activation->deactivate();
    state_ = SceneStates::STATE_DEACTIVATED;
    Debug::log(sceneID_, "deactivated.");
}

void AbstractSceneManagerScene::park() {
    // The view is dropped while state_ still has its old value. After deactivate() that is
    // STATE_DEACTIVATED, so setSceneView() does not deactivate the view again; with STATE_PARKED
    // set first, it would.
    setSceneView(nullptr);
    state_ = SceneStates::STATE_PARKED;
    Debug::log(sceneID_, "parked.");
}

void AbstractSceneManagerScene::enableInteraction() {
    if (isEnabled_) return;
    Debug::log(sceneID_, "enabling...");
    if (const auto interaction = enablableManager_) interaction->enableInteraction();
    isEnabled_ = true;
    Debug::log(sceneID_, "enabled.");
}

void AbstractSceneManagerScene::disableInteraction() {
    if (!isEnabled_) return;
    Debug::log(sceneID_, "disabling...");
    if (const auto interaction = enablableManager_) interaction->disableInteraction();
    isEnabled_ = false;
    Debug::log(sceneID_, "disabled.");
}

void AbstractSceneManagerScene::enableUpdate() {
    if (updateEnabled_) return;
    // Unlike the interaction switch, the flag changes before the fan-out, so an object that asks
    // the scene during the call sees the new state.
    updateEnabled_ = true;
    if (const auto updates = updateManager_) updates->enableUpdate();
}

void AbstractSceneManagerScene::disableUpdate() {
    if (!updateEnabled_) return;
    updateEnabled_ = false;
    if (const auto updates = updateManager_) updates->disableUpdate();
}

void AbstractSceneManagerScene::update() {
    if (!updateEnabled_) return;
    // Copies: a navigation inside the walk may tear the scene down.
    const auto self = weak_from_this().lock();
    if (const auto updates = updateManager_) updates->update();
}

void AbstractSceneManagerScene::onSceneManagerRegistration(SceneManager& manager) {
    // Kept in order of registration: parentSceneManagerIndex_ starts at 0, which makes the first
    // manager the target of navigation.
    parentSceneManagers_.push_back(manager.weak_from_this());
}

void AbstractSceneManagerScene::registerByFlags(const SceneRegistrant& obj, unsigned flags) {
    // A part is registered only when its flag is set, the object offers that interface and the
    // manager exists; otherwise it is skipped silently. With flags 3, for example, only
    // interaction and updates are considered.
    if ((flags & IENABLABLE_FLAG) && obj.interactable && enablableManager_) {
        enablableManager_->registerObject(obj.interactable);
    }
    if ((flags & IUPDATEABLE_FLAG) && obj.updatable && updateManager_) updateManager_->registerObject(obj.updatable);
    if ((flags & IACTIVATABLE_FLAG) && obj.activatable && activatableManager_) {
        activatableManager_->registerObject(obj.activatable);
    }
    if ((flags & ISCENE_FLAG) && obj.scene && sceneManager_) sceneManager_->registerObject(obj.scene);
    // No flag is tested here: a scene gets the table even with flags 0. Both scenes then share one
    // table object, but children registered earlier in that scene keep the table they were given.
    if (auto scene = std::dynamic_pointer_cast<AbstractSceneManagerScene>(obj.scene)) {
        scene->transitionTable = transitionTable;
    }
}

void AbstractSceneManagerScene::unregisterByFlags(const SceneRegistrant& obj, unsigned flags) {
    // Each manager drops one occurrence, so an object registered twice there needs two calls. A
    // scene keeps the transition table it received on registration.
    if ((flags & IENABLABLE_FLAG) && obj.interactable && enablableManager_) {
        enablableManager_->unregister(obj.interactable);
    }
    if ((flags & IUPDATEABLE_FLAG) && obj.updatable && updateManager_) updateManager_->unregister(obj.updatable);
    if ((flags & ISCENE_FLAG) && obj.scene && sceneManager_) sceneManager_->unregister(obj.scene);
    if ((flags & IACTIVATABLE_FLAG) && obj.activatable && activatableManager_) {
        activatableManager_->unregister(obj.activatable);
    }
}

void AbstractSceneManagerScene::setSceneView(std::shared_ptr<ISceneView> view, std::shared_ptr<ITransitionEffector>) {
    if (const auto old = sceneView_) {
        // Unregistered first, so that a fan-out already running in one of the managers skips the
        // view instead of calling it after its teardown.
        unregister(old, ALL_FLAGS);
        if (state_ != SceneStates::STATE_DEACTIVATED) old->deactivate();
        old->destroy();
        releaseView(old);
    }
    if (view) {
        sceneView_ = view;
        // Registration brings an updatable view to the update manager's state at once, whereas its
        // interaction state is left as it is.
        registerObject(view, ALL_FLAGS);
    }
}

void AbstractSceneManagerScene::releaseView(const std::shared_ptr<ISceneView>& view) {
    // Callers must pass their own copy, as both do: a reference to sceneView_ itself would be null
    // after this reset, leaving nothing to defer. The test spares a different view that was set
    // while the old one was being destroyed.
    if (sceneView_ == view) sceneView_.reset();
    // The view may be the one whose handler is running this navigation.
    runtime::Context::current().deferRelease(view);
}

runtime::XmlElement AbstractSceneManagerScene::processedNode(const runtime::XmlElement& node) {
    return node.attribute("id").find('$') == std::string::npos ? node : pragma(node);
}

runtime::XmlElement AbstractSceneManagerScene::pragma(const runtime::XmlElement& node) {
    const auto id = node.attribute("id");
    // The id is rewritten on a copy, so the sender's element keeps its directive and resolves
    // afresh each time it is sent.
    auto directive = node.copy();
    Debug::log("got directive:", id);
    // Only "$previous" is resolved; another id holding '$' goes on unchanged. If the previous
    // scene's id is "home", the copy leaves with id "home"; with no parent manager or no previous
    // scene, the null element makes navigateTo() drop the request.
    if (id != "$previous") return directive;
    const auto manager = firstParentSceneManager();
    const auto previous = manager ? manager->previousScene() : nullptr;
    if (!previous) {
        Debug::log(sceneID_, "Preprocess directive failed with node:", node);
        return {};
    }
    directive.setAttribute("id", previous->sceneID());
    return directive;
}

void AbstractSceneManagerScene::navigateTo(const runtime::XmlElement& sent) {
    // Holds the scene until the method returns, since the change requested below may make its
    // owners let go of it.
    const auto self = weak_from_this().lock();
    const auto node = processedNode(sent);
    if (node.isNull()) return;
    const auto id = node.attribute("id");
    auto type = node.attribute("type");
    if (type.empty()) type = NAVIGATION_TYPE_SCENE;
    // Presence decides: any non-empty text makes the change modal, whatever it says.
    const bool isModal = !node.attribute("modal").empty();
    const auto effector = transitionTable ? transitionTable->getTransitionForID(node.attribute("transition")) : nullptr;

    // An id such as "./menu" goes to this scene's own children, a plain "menu" to the parent
    // manager. The lookup precedes the type test and throws when the chosen manager is missing, so
    // a view switch needs that manager too.
    const auto manager = id.find("./") != std::string::npos ? sceneManager() : parentSceneManager();
    if (type == NAVIGATION_TYPE_SCENE) {
        manager->gotoScene(NavigationParams(id, effector, true, isModal));
    } else if (type == NAVIGATION_TYPE_VIEW) {
        setSceneView(factorySceneView(viewTable ? viewTable->getView(id) : runtime::XmlElement()), effector);
    } else {
        throw std::runtime_error("Unknown navigation type");
    }
}

std::shared_ptr<SceneManager> AbstractSceneManagerScene::firstParentSceneManager() const {
    // Covers a scene that is not registered yet (size 0, index 0); a negative index turns into a
    // huge unsigned value and also ends here. The lock() below gives null once the manager is
    // gone.
    if (parentSceneManagers_.size() <= static_cast<size_t>(parentSceneManagerIndex_)) return nullptr;
    return parentSceneManagers_[parentSceneManagerIndex_].lock();
}

std::shared_ptr<ISceneManager> AbstractSceneManagerScene::parentSceneManager() const {
    auto manager = firstParentSceneManager();
    if (!manager) {
        throw std::runtime_error("no scene manger found at index " + std::to_string(parentSceneManagerIndex_));
    }
    return manager;
}

std::shared_ptr<ISceneManager> AbstractSceneManagerScene::sceneManager() const {
    if (!sceneManager_) throw std::runtime_error("scene " + sceneID_ + " has no scene manager");
    return sceneManager_;
}

void AbstractSceneManagerScene::destroy() {
    if (const auto old = sceneView_) {
        old->destroy();
        releaseView(old);
    }
    if (viewTable) {
        viewTable->destroy();
        viewTable.reset();
    }
    // Only the reference is dropped, without destroy(), because the table may be shared with the
    // parent scene and its other children.
    transitionTable.reset();
    if (signals) {
        signals->destroy();
        signals.reset();
    }
    parentSceneManagers_.clear();
    // Emptying the list also ends a walk in progress: UpdateManager::update() reads the length
    // before each step and finds 0.
    if (updateManager_) updateManager_->destroy();
    if (enablableManager_) enablableManager_->destroy();
    if (activatableManager_) activatableManager_->destroy();
    updateManager_.reset();
    enablableManager_.reset();
    activatableManager_.reset();
    // The member is emptied before the children are destroyed, so a call coming back into the
    // scene finds no scene manager. The release is deferred because one of its own methods may
    // still be running further up the stack.
    if (const auto children = std::exchange(sceneManager_, nullptr)) {
        children->destroy();
        runtime::Context::current().deferRelease(children);
    }
    Debug::log(sceneID_, "destroyed.");
}

}  // namespace cranix
