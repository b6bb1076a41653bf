#pragma once

#include <memory>

#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IInteractable.h"
#include "cranix/manager/IUpdatable.h"

namespace cranix {

class IScene;

// One object handed to a scene's register or unregister, seen through each
// lifecycle interface it implements (null where it implements none).
struct SceneRegistrant {
    std::shared_ptr<IInteractable> interactable;
    std::shared_ptr<IUpdatable> updatable;
    std::shared_ptr<IActivatable> activatable;
    std::shared_ptr<IScene> scene;

    template <class T>
    static SceneRegistrant of(const std::shared_ptr<T>& obj) {
        return {std::dynamic_pointer_cast<IInteractable>(obj), std::dynamic_pointer_cast<IUpdatable>(obj),
                std::dynamic_pointer_cast<IActivatable>(obj), std::dynamic_pointer_cast<IScene>(obj)};
    }
};

}  // namespace cranix
