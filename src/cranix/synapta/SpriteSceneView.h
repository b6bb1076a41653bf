#pragma once

#include <memory>

#include "cranix/manager/ActivatableManager.h"
#include "cranix/manager/DestroyableManager.h"
#include "cranix/manager/InteractableManager.h"
#include "cranix/manager/UpdateManager.h"
#include "cranix/scene/ISceneView.h"
#include "runtime/display/Sprite.h"

namespace cranix {

// The base view: a display container holding a skin, with four lifecycle
// managers to which it fans its own lifecycle calls out. What the view
// registers is destroyed with it, in registration order.
//
// Hold views by std::shared_ptr. A view may be destroyed from inside its
// own update or a handler it registered (a navigation): every fan-out keeps
// its manager alive until it returns, and a destroyed view ignores further
// lifecycle calls.
class SpriteSceneView : public runtime::Sprite, public ISceneView {
public:
    explicit SpriteSceneView(std::shared_ptr<runtime::DisplayObjectContainer> skin = nullptr);
    ~SpriteSceneView() override;

    // Adds the skin as the view's child when there is one.
    void init() override;
    void activate() override;
    void deactivate() override;
    void enableInteraction() override;
    void disableInteraction() override;
    void update() override;
    void enableUpdate() override;
    void disableUpdate() override;
    // Removes every child, drops the skin, clears both flags, destroys what
    // was registered (in registration order) and drops the four managers.
    void destroy() override;

    bool isInteractable() const override { return _isInteractable; }
    bool updateEnabled() const override { return _isUpdateEnabled; }
    std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin() const override { return _sceneSkin; }
    bool isDestroyed() const { return destroyed_; }

protected:
    // An object seen through each of the four lifecycle interfaces (null
    // where it implements one not).
    struct Registrant {
        std::shared_ptr<IInteractable> interactable;
        std::shared_ptr<IUpdatable> updatable;
        std::shared_ptr<IActivatable> activatable;
        std::shared_ptr<IDestroyable> destroyable;

        template <class T>
        static Registrant of(const std::shared_ptr<T>& obj) {
            return {std::dynamic_pointer_cast<IInteractable>(obj), std::dynamic_pointer_cast<IUpdatable>(obj),
                    std::dynamic_pointer_cast<IActivatable>(obj), std::dynamic_pointer_cast<IDestroyable>(obj)};
        }
    };

    // Puts the object into (or takes it out of) each manager whose interface
    // it implements: interactables, updateables, activatables, destroyables.
    // A newcomer to the updateables takes that manager's state at once.
    template <class T>
    std::shared_ptr<T> registerObject(std::shared_ptr<T> obj) {
        registerParts(Registrant::of(obj));
        return obj;
    }
    template <class T>
    std::shared_ptr<T> unregister(std::shared_ptr<T> obj) {
        unregisterParts(Registrant::of(obj));
        return obj;
    }
    virtual void registerParts(const Registrant& parts);
    virtual void unregisterParts(const Registrant& parts);

    bool _isInteractable = true;
    bool _isUpdateEnabled = true;
    std::shared_ptr<runtime::DisplayObjectContainer> _sceneSkin;
    std::shared_ptr<InteractableManager> interactables = std::make_shared<InteractableManager>();
    std::shared_ptr<UpdateManager> updateables = std::make_shared<UpdateManager>();
    std::shared_ptr<ActivatableManager> activatables = std::make_shared<ActivatableManager>();
    std::shared_ptr<DestroyableManager> destroyables = std::make_shared<DestroyableManager>();

private:
    bool destroyed_ = false;
};

}  // namespace cranix
