#pragma once

#include <memory>
#include <string>

namespace cranix {

class ITransitionEffector;

// One navigation request.
struct NavigationParams {
    explicit NavigationParams(std::string sceneID = {}, std::shared_ptr<ITransitionEffector> effector = {},
                              bool autoActivate = true, bool modal = false)
        : modal(modal), sceneID(std::move(sceneID)),
          overrideTransitionEffector(std::move(effector)), autoActivate(autoActivate) {}

    // Lay the target over the current scene.
    bool modal;
    std::string sceneID;
    // Null lets the manager choose.
    std::shared_ptr<ITransitionEffector> overrideTransitionEffector;
    // Activate the target when the change ends.
    bool autoActivate;

    // "sceneID <id> overrideTransitionEffector <effector or null> autoActivate
    // <true|false>"; the modal flag is not part of it.
    std::string toString() const;
};

}  // namespace cranix
