/*
 * Takes navigation requests through gotoScene, which prepares the target, quiets the current scene
 * and either starts a change or queues the request. A started change runs through an effector, and
 * its end callback, onTransitionEnd, shifts the scene pointers, parks or activates scenes and
 * takes the next queued request. The timer retries the front of the queue while no change runs.
 * Because scene code, event handlers and effectors can call back into the manager, several methods
 * hold a shared reference to it or local copies of its members.
 */
#include "cranix/scene/SceneManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "cranix/manager/IInteractable.h"
#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/IScene.h"
#include "cranix/scene/IUpdateSceneOnMidpoint.h"
#include "cranix/scene/SceneEvent.h"
#include "cranix/scene/SceneStates.h"
#include "cranix/scene/TransitionEvent.h"
#include "runtime/core/Context.h"
#include "utils/log/Debug.h"

namespace cranix {

using utils::Debug;

// The poll timer is only wired up here; queueTransition starts it when the first request has to
// wait.
SceneManager::SceneManager()
    : sceneReadyTimer_(std::make_unique<runtime::Timer>(QUEUE_POLL_MS)),
      defaultTransitionEffector_(BasicTransitionEffector2D::SNAP()) {
    sceneReadyTimer_->tick.add(this, &SceneManager::handleSceneReadyTimer);
}

SceneManager::~SceneManager() = default;

SceneManager::Object SceneManager::registerObject(Object obj) {
    AbstractManager::registerObject(obj);
    scenesByID_[obj->sceneID()] = obj;
    obj->onSceneManagerRegistration(*this);
    return obj;
}

// A scene may be registered several times. With two entries, the first call just removes one
// through the base class and the scene lives on; the second call destroys it. Returns false for a
// scene that is not registered.
bool SceneManager::unregister(const Object& obj) {
    const auto entries = std::count(registeredObjs_.begin(), registeredObjs_.end(), obj);
    if (entries == 0) return false;
    // The argument may refer to a pointer held in the list or the map, which the erasures below
    // would invalidate, so a copy is kept.
    const auto kept = obj;
    if (entries == 1) {
        // Its last entry: the scene goes for good.
        forget(kept);
        kept->destroy();
        const auto entry = scenesByID_.find(kept->sceneID());
        if (entry != scenesByID_.end() && entry->second == kept) scenesByID_.erase(entry);
        // A dispatch under way may still be inside the scene.
        runtime::Context::current().deferRelease(kept);
    }
    return AbstractManager::unregister(kept);
}

// Matches by object identity, not by id. Clearing nextScene_ during a change means that
// onTransitionEnd can find no scene to make current, which is why it tests for null.
void SceneManager::forget(const std::shared_ptr<IScene>& scene) {
    for (auto* held : {&currentScene_, &nextScene_, &prevScene_, &modalScene_}) {
        if (*held == scene) held->reset();
    }
}

void SceneManager::setSurface(std::shared_ptr<ISceneManagerSurfaceController> controller) {
    surfaceController_ = std::move(controller);
}

std::shared_ptr<IScene> SceneManager::getSceneByID(const std::string& id) const {
    const auto found = scenesByID_.find(id);
    if (found == scenesByID_.end()) throw std::runtime_error("Scene " + id + " not found");
    return found->second;
}

// An unknown id throws before any state changes, and a request for the current scene does nothing.
// Otherwise the request runs now or joins the queue; queued requests come back through this same
// method, so each check is made again on the retry.
void SceneManager::gotoScene(const NavigationParams& params) {
    const auto self = weak_from_this().lock();
    Debug::log("...sceneManager recieved gotoScene command with params:", params);
    const auto target = getSceneByID(params.sceneID);
    if (currentScene_ && target == currentScene_) return;

    // Preparation comes before the queue checks, so a scene can get ready while its request waits.
    // On the retry the scene is normally no longer parked, and this step is skipped.
    if (target->sceneState() == SceneStates::STATE_PARKED) {
        target->prepare();
        SceneEvent targeted(SceneEvent::TRANSITION_TARGETED, target);
        dispatchEvent(targeted);
    }
    if (isTransiting()) {
        // A second request for the scene the running change heads for is
        // already being served.
        if (target == nextScene_) return;
        Debug::log("...sceneManager is currently busy with another transition - pushed gotoScene command to queue for scene:",
                   params.sceneID);
        queueTransition(params);
        return;
    }
    // Runs before the readiness test, so the current scene is already quiet while the target is
    // still loading.
    giveWay(params);
    if (!target->isTransitionReady()) {
        Debug::log("targeted scene:", params.sceneID, "is not transition ready - pushed gotoScene command to queue");
        queueTransition(params);
        return;
    }
    SceneEvent ready(SceneEvent::TRANSITION_READY, target);
    dispatchEvent(ready);
    // Must be set before carryOut: an instant effector reaches onTransitionEnd before carryOut
    // returns, and that method makes nextScene_ the current scene.
    nextScene_ = target;
    carryOut(chooseBehaviour(params, target), params, target);
}

// Under a modal request the current scene stays activated and loses only interaction and updates,
// which the end of MODAL_POP turns on again. For a plain request it is deactivated, and the state
// test skips this when a retried request finds that already done.
void SceneManager::giveWay(const NavigationParams& params) {
    if (!currentScene_) return;
    if (params.modal) {
        if (modalScene_) return;
        if (auto interactable = std::dynamic_pointer_cast<IInteractable>(currentScene_)) {
            interactable->disableInteraction();
        }
        if (auto updatable = std::dynamic_pointer_cast<IUpdatable>(currentScene_)) updatable->disableUpdate();
    } else if (currentScene_->sceneState() == SceneStates::STATE_ACTIVATED) {
        currentScene_->deactivate();
    }
}

// Relies on prevScene_ being the scene beneath the modal one, as onTransitionEnd leaves it after a
// push. With M shown over A, a plain request for A gives MODAL_POP, a plain request for C gives
// MODAL_POP_GOTO, and a modal request for C gives MODAL_SWAP.
unsigned SceneManager::chooseBehaviour(const NavigationParams& params, const std::shared_ptr<IScene>&) const {
    if (!currentScene_) return NavigationBehaviours::FIRST_PRESENTATION;
    if (modalScene_) {
        if (params.modal) return NavigationBehaviours::MODAL_SWAP;
        if (!prevScene_) throw std::runtime_error("Can't have a modal scene without a previous scene!");
        return params.sceneID == prevScene_->sceneID() ? NavigationBehaviours::MODAL_POP
                                                       : NavigationBehaviours::MODAL_POP_GOTO;
    }
    return params.modal ? NavigationBehaviours::MODAL_PUSH : NavigationBehaviours::GOTO;
}

void SceneManager::carryOut(unsigned behaviour, const NavigationParams& params,
                            const std::shared_ptr<IScene>& target) {
    const auto& effector = params.overrideTransitionEffector;
    switch (behaviour) {
        case NavigationBehaviours::FIRST_PRESENTATION:
        case NavigationBehaviours::GOTO:
            transitionScenes({currentScene_, target, effector, params.autoActivate, NavigationBehaviours::GOTO});
            break;
        case NavigationBehaviours::MODAL_PUSH:
            Debug::highlight("PUSH MODAL");
            transitionScenes({currentScene_, target, effector, params.autoActivate, NavigationBehaviours::MODAL_PUSH});
            break;
        case NavigationBehaviours::MODAL_POP:
            Debug::highlight("POP MODAL");
            // After a push, currentScene_ is the modal scene and prevScene_ the one below, so
            // going back means making the previous scene the next one.
            nextScene_ = prevScene_;
            transitionScenes({modalScene_, nextScene_, effector, params.autoActivate, NavigationBehaviours::MODAL_POP});
            break;
        case NavigationBehaviours::MODAL_SWAP:
            Debug::highlight("SWAP MODALS");
            nextScene_.reset();  // no change is under way
            break;
        case NavigationBehaviours::MODAL_POP_GOTO:
            Debug::highlight("MODAL POP GOTO");
            Debug::highlight("SCENE LAYER TRANSITION QUEUED", params.sceneID);
            // Queued before the pop starts, because SNAP ends at once and onTransitionEnd then
            // takes the request from the queue. With M over A, a request for C and an otherwise
            // empty queue, M gives way to A, then gotoScene runs for C from A.
            queueTransition(params);
            nextScene_ = prevScene_;
            transitionScenes({modalScene_, nextScene_, BasicTransitionEffector2D::SNAP(), false,
                              NavigationBehaviours::MODAL_POP_GOTO});
            break;
    }
}

// An effector named in the record wins over a registered pair, which wins over the default.
void SceneManager::transitionScenes(const TransitionObject& record) {
    const auto self = weak_from_this().lock();
    auto effector = record.overrideTransition ? record.overrideTransition
                                              : getTransitionEffector(record.sourceScene, record.targetScene);
    // Stored before the effector starts, since onTransitionEnd may run inside the call below and
    // clears this member. The local copy keeps the effector alive until that call returns.
    transitionEffector_ = effector;
    if (std::dynamic_pointer_cast<IUpdateSceneOnMidpoint>(effector)) {
        listenForMidpoint(effector);
    } else {
        addToSurface(record.sourceScene);
        addToSurface(record.targetScene);
    }
    sendTransitionEvent(TransitionEvent::BEGIN, prevScene_, currentScene_);
    // The callback can outlive the manager. If the manager was held by a shared pointer at the
    // start and is gone by the end, the callback does nothing; otherwise it holds the manager for
    // the length of onTransitionEnd. The record is captured by value because the caller's is a
    // temporary.
    const std::weak_ptr<SceneManager> weak = weak_from_this();
    effector->transitionScenes(record.sourceScene, record.targetScene,
                               [weak, shared = !weak.expired(), manager = this, record] {
                                   const auto alive = weak.lock();
                                   if (shared && !alive) return;
                                   manager->onTransitionEnd(record);
                               });
}

// Runs once the effector has finished. With A current and B next, prevScene_ becomes A,
// currentScene_ becomes B and nextScene_ is emptied before any scene is parked or activated, so
// code called from those steps sees the new arrangement.
void SceneManager::onTransitionEnd(const TransitionObject& record) {
    prevScene_ = currentScene_;
    currentScene_ = nextScene_;
    nextScene_.reset();
    if (prevScene_) Debug::highlight("set prev scene:", prevScene_->sceneID());
    if (currentScene_) Debug::highlight("set current scene:", currentScene_->sceneID());

    // The copies keep both scenes alive and fixed through the switch, as park and activate run
    // scene code that may change the members.
    const auto previous = prevScene_;
    const auto current = currentScene_;
    switch (record.behaviour) {
        // The previous scene is neither parked nor taken off the surface, so it remains beneath
        // the modal one, ready for a later pop.
        case NavigationBehaviours::MODAL_PUSH:
            modalScene_ = current;
            if (record.autoActivate && current) current->activate();
            break;
        case NavigationBehaviours::MODAL_POP:
            if (previous) previous->park();
            removeFromSurface(previous);
            modalScene_.reset();
            // Undoes what giveWay switched off at the push. The scene was never deactivated, so
            // activate is not called and autoActivate plays no part here.
            if (auto interactable = std::dynamic_pointer_cast<IInteractable>(current)) {
                interactable->enableInteraction();
            }
            if (auto updatable = std::dynamic_pointer_cast<IUpdatable>(current)) updatable->enableUpdate();
            break;
        // The scene below stays without interaction and updates, because the queued plain request
        // is about to leave it.
        case NavigationBehaviours::MODAL_POP_GOTO:
            if (previous) previous->park();
            removeFromSurface(previous);
            modalScene_.reset();
            break;
        default:
            if (previous) previous->park();
            removeFromSurface(previous);
            if (record.autoActivate && current) current->activate();
            break;
    }
    // Covers a change that ended without reaching its midpoint; after a handled midpoint the
    // listener is already gone.
    stopListeningForMidpoint(transitionEffector_);
    // Cleared before the queue is served: gotoScene may store a new effector here, which a later
    // reset would throw away.
    transitionEffector_.reset();
    // COMPLETE goes out only when nothing was waiting; otherwise this end leads straight into the
    // queued request.
    if (auto queued = dequeueTransition()) {
        gotoScene(*queued);
    } else {
        sendTransitionEvent(TransitionEvent::COMPLETE, prevScene_, currentScene_);
    }
}

// Swaps the scenes on the surface halfway through. The old scene comes off before its hook runs,
// while the new one gets its hook before it goes on, so it can adjust itself before being shown.
void SceneManager::handleTransitionMidPoint(TransitionEvent& event) {
    const auto self = weak_from_this().lock();
    stopListeningForMidpoint(midpointSource_.lock());
    const auto source = event.sourceScene();
    const auto target = event.targetScene();
    if (source) {
        removeFromSurface(source);
        source->onTransitionMidPointOut();
    }
    if (target) {
        target->onTransitionMidPointIn();
        addToSurface(target);
    }
    sendTransitionEvent(TransitionEvent::MIDPOINT, source, target);
}

// Scenes are compared by pointer and the first matching pair wins, so registering the same pair
// again does not replace its effector.
std::shared_ptr<ITransitionEffector> SceneManager::getTransitionEffector(const std::shared_ptr<IScene>& sceneA,
                                                                         const std::shared_ptr<IScene>& sceneB) const {
    for (const auto& pair : registeredTransitions_) {
        if (pair.sourceScene == sceneA && pair.targetScene == sceneB) return pair.overrideTransition;
    }
    return defaultTransitionEffector_;
}

// By default the effector is entered for both directions, as two separate records.
void SceneManager::registerTransition(std::shared_ptr<IScene> source, std::shared_ptr<IScene> target,
                                      std::shared_ptr<ITransitionEffector> effector, bool bidirectional) {
    registeredTransitions_.emplace_back(source, target, effector);
    if (bidirectional) registeredTransitions_.emplace_back(target, source, effector);
}

void SceneManager::setDefaultTransitionEffector(std::shared_ptr<ITransitionEffector> effector) {
    defaultTransitionEffector_ = std::move(effector);
}

// Does nothing while a change runs. Otherwise it deactivates an activated scene, then parks it,
// then clears its surface, and the next gotoScene is treated as a first presentation.
void SceneManager::unsetCurrentScene() {
    if (!currentScene_ || isTransiting()) return;
    const auto scene = currentScene_;
    if (scene->sceneState() == SceneStates::STATE_ACTIVATED) scene->deactivate();
    if (scene->sceneState() != SceneStates::STATE_PARKED) scene->park();
    removeFromSurface(scene);
    currentScene_.reset();
    if (modalScene_ == scene) modalScene_.reset();
}

// The change is stepped first, so when this step completes it, the scene that has just become
// current is already updated in the same call.
void SceneManager::update() {
    const auto self = weak_from_this().lock();
    if (transitionEffector_ && transitionEffector_->isTransiting()) stepTransition();
    const auto updatable = std::dynamic_pointer_cast<IUpdatable>(currentScene_);
    if (updatable && updatable->updateEnabled()) updatable->update();
}

bool SceneManager::isTransiting() const { return transitionEffector_ && transitionEffector_->isTransiting(); }

// The local copy keeps the effector alive when its step ends the change and onTransitionEnd clears
// the member.
void SceneManager::stepTransition() {
    if (const auto effector = transitionEffector_) effector->step();
}

// Requests wait in arrival order. The running test avoids restarting the timer for each addition,
// and after destroy there is no timer to start.
void SceneManager::queueTransition(const NavigationParams& params) {
    queuedTransitions_.push_back(params);
    if (sceneReadyTimer_ && !sceneReadyTimer_->running()) sceneReadyTimer_->start();
}

std::optional<NavigationParams> SceneManager::dequeueTransition() {
    if (queuedTransitions_.empty()) return std::nullopt;
    auto first = queuedTransitions_.front();
    queuedTransitions_.pop_front();
    return first;
}

// Looks only at the front request, so a later one that is ready does not overtake it. While a
// change runs the tick does nothing, but the timer keeps going.
void SceneManager::handleSceneReadyTimer() {
    const auto self = weak_from_this().lock();
    if (isTransiting()) return;
    if (!queuedTransitions_.empty()) {
        const auto& first = queuedTransitions_.front();
        Debug::log("sceneManager timer check on queued scene (waiting for ready flag):", first.sceneID);
        const auto found = scenesByID_.find(first.sceneID);
        if (found != scenesByID_.end() && found->second->isTransitionReady()) {
            Debug::log("-- timer check reveals that the next item in the queue is now ready - re-excecuting gotoScene command...");
            gotoScene(*dequeueTransition());
        }
    }
    // Tested again after gotoScene, which may have put the request back or, through a handler, led
    // to destroy and so removed the timer.
    if (queuedTransitions_.empty() && sceneReadyTimer_) {
        Debug::log("sceneManager transition queue is now empty - stopping timer.");
        sceneReadyTimer_->reset();
        sceneReadyTimer_->stop();
    }
}

// At most one effector is listened to at a time, so an earlier one is released first. A shared
// manager registers through its shared pointer, and one not held that way through the raw pointer.
void SceneManager::listenForMidpoint(const std::shared_ptr<ITransitionEffector>& effector) {
    stopListeningForMidpoint(midpointSource_.lock());
    if (auto self = weak_from_this().lock()) {
        effector->addEventListener(TransitionEvent::MIDPOINT, self, &SceneManager::handleTransitionMidPoint);
    } else {
        effector->addEventListener(TransitionEvent::MIDPOINT, this, &SceneManager::handleTransitionMidPoint);
    }
    midpointSource_ = effector;
}

// Accepts null, so callers can pass an expired weak reference. midpointSource_ is cleared only if
// it names this effector, leaving a newer registration in place.
void SceneManager::stopListeningForMidpoint(const std::shared_ptr<ITransitionEffector>& effector) {
    if (!effector) return;
    effector->removeEventListener(TransitionEvent::MIDPOINT, this, &SceneManager::handleTransitionMidPoint);
    if (midpointSource_.lock() == effector) midpointSource_.reset();
}

void SceneManager::sendTransitionEvent(const char* type, std::shared_ptr<IScene> source,
                                       std::shared_ptr<IScene> target) {
    TransitionEvent event(type, std::move(source), std::move(target));
    dispatchEvent(event);
}

// A missing controller or scene is ignored, which lets a first presentation, with no source scene,
// take the same path as other changes.
void SceneManager::addToSurface(const std::shared_ptr<IScene>& scene) {
    if (surfaceController_ && scene) surfaceController_->addSceneToSurface(scene);
}

void SceneManager::removeFromSurface(const std::shared_ptr<IScene>& scene) {
    if (surfaceController_ && scene) surfaceController_->removeSceneFromSurface(scene);
}

// The timer goes first so that no tick reaches a half-emptied manager. The surface controller is
// destroyed along with the manager, not merely released.
void SceneManager::destroy() {
    if (sceneReadyTimer_) {
        sceneReadyTimer_->stop();
        sceneReadyTimer_.reset();
    }
    currentScene_.reset();
    nextScene_.reset();
    prevScene_.reset();
    modalScene_.reset();
    if (surfaceController_) {
        surfaceController_->destroy();
        surfaceController_.reset();
    }
    queuedTransitions_.clear();
    registeredTransitions_.clear();
    // The member is emptied before the effector is destroyed, so a call back into the manager
    // finds no change running.
    if (auto effector = std::exchange(transitionEffector_, nullptr)) {
        stopListeningForMidpoint(effector);
        effector->destroy();
    }
    AbstractManager::destroy();
    scenesByID_.clear();
}

}  // namespace cranix
