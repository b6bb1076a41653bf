#pragma once

#include <memory>

#include "cranix/scene/NavigationSignal.h"

namespace cranix {

// The notifiers of one scene, handed to every view it builds: views send
// navigation elements on sceneNavigationSignal. After destroy() the signal is
// null.
class SceneSignals {
public:
    SceneSignals() : sceneNavigationSignal(std::make_shared<NavigationSignal>()) {}

    std::shared_ptr<NavigationSignal> sceneNavigationSignal;

    // Removes every listener of the notifier and drops it.
    void destroy();
};

}  // namespace cranix
