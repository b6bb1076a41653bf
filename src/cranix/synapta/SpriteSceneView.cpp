/*
 * Passes a view's lifecycle calls on to four managers that hold the objects registered with it.
 * Registration splits an object by interface, and each later call reaches the manager for that
 * interface. The interaction and update flags record the view's own state beside the managers.
 * Once destroyed_ is set the managers are gone for good, so the methods that would use them return
 * early.
 */
#include "cranix/synapta/SpriteSceneView.h"

#include <utility>

#include "utils/log/Debug.h"

namespace cranix {

using utils::Debug;

SpriteSceneView::SpriteSceneView(std::shared_ptr<runtime::DisplayObjectContainer> skin) : _sceneSkin(std::move(skin)) {
    setClassName("SpriteSceneView");
}

SpriteSceneView::~SpriteSceneView() = default;

void SpriteSceneView::init() {
    if (_sceneSkin) addChild(_sceneSkin);
}

// Objects are activated before interaction is switched on, so input reaches them in their active
// state; deactivate() runs the two steps in reverse.
void SpriteSceneView::activate() {
    if (destroyed_) return;
    Debug::log(*this, "SpriteSceneView: activating");
    if (const auto manager = activatables) manager->activate();
    enableInteraction();
    Debug::log(*this, "SpriteSceneView: activated.");
}

void SpriteSceneView::deactivate() {
    if (destroyed_) return;
    Debug::log(*this, "SpriteSceneView: deactivating...");
    disableInteraction();
    if (const auto manager = activatables) manager->deactivate();
    Debug::log(*this, "SpriteSceneView: deactivated.");
}

void SpriteSceneView::enableInteraction() {
    if (destroyed_) return;
    Debug::log(*this, "SpriteSceneView: enabling interaction...");
    if (const auto manager = interactables) manager->enableInteraction();
    _isInteractable = true;
    Debug::log(*this, "SpriteSceneView: enabled interaction.");
}

void SpriteSceneView::disableInteraction() {
    if (destroyed_) return;
    Debug::log(*this, "SpriteSceneView: disabling interaction...");
    if (const auto manager = interactables) manager->disableInteraction();
    _isInteractable = false;
    Debug::log(*this, "SpriteSceneView: disabled interaction.");
}

// Needs no destroyed_ check: destroy() clears the flag and enableUpdate() refuses to set it again
// afterwards.
void SpriteSceneView::update() {
    if (!_isUpdateEnabled) return;
    // A held copy: what it steps may destroy this view.
    if (const auto manager = updateables) manager->update();
}

void SpriteSceneView::enableUpdate() {
    if (destroyed_) return;
    _isUpdateEnabled = true;
    if (const auto manager = updateables) manager->enableUpdate();
}

void SpriteSceneView::disableUpdate() {
    if (destroyed_) return;
    _isUpdateEnabled = false;
    if (const auto manager = updateables) manager->disableUpdate();
}

void SpriteSceneView::destroy() {
    if (destroyed_) return;
    // Set before anything is torn down, so a nested destroy() from a registered object returns at
    // once, and a late registration cannot reach a manager pointer that is already null.
    destroyed_ = true;
    removeChildren();
    _sceneSkin.reset();
    _isInteractable = false;
    _isUpdateEnabled = false;
    const auto destroying = std::exchange(destroyables, nullptr);
    if (destroying) destroying->destroy();
    // The three pointers are emptied while the list is built, before the first destroy() runs. The
    // list itself keeps the managers alive until the loop ends.
    for (const auto& manager : {std::static_pointer_cast<IDestroyable>(std::exchange(interactables, nullptr)),
                                std::static_pointer_cast<IDestroyable>(std::exchange(updateables, nullptr)),
                                std::static_pointer_cast<IDestroyable>(std::exchange(activatables, nullptr))}) {
        if (manager) manager->destroy();
    }
}

// An object can land in several managers: one that implements IUpdatable and IDestroyable has two
// non-null parts and is registered twice, once in updateables and once in destroyables.
void SpriteSceneView::registerParts(const Registrant& parts) {
    if (destroyed_) return;
    if (parts.interactable) interactables->registerObject(parts.interactable);
    if (parts.updatable) updateables->registerObject(parts.updatable);
    if (parts.activatable) activatables->registerObject(parts.activatable);
    if (parts.destroyable) destroyables->registerObject(parts.destroyable);
}

void SpriteSceneView::unregisterParts(const Registrant& parts) {
    if (destroyed_) return;
    if (parts.interactable) interactables->unregister(parts.interactable);
    if (parts.updatable) updateables->unregister(parts.updatable);
    if (parts.activatable) activatables->unregister(parts.activatable);
    if (parts.destroyable) destroyables->unregister(parts.destroyable);
}

}  // namespace cranix
