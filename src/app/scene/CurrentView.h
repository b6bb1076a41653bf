#pragma once

#include <memory>

#include "cranix/scene/IScene.h"
#include "cranix/scene/ISceneManager.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace app {

// The view of the manager's current scene as a View, or null (for tools
// and tests that look at what the application shows).
template <class View>
std::shared_ptr<View> currentViewOf(const cranix::ISceneManager& manager) {
    const auto scene = manager.currentScene();
    const auto host = scene ? std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(scene->view()) : nullptr;
    if (!host || host->numChildren() == 0) return nullptr;
    const auto layer = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(host->getChildAt(0));
    if (!layer) return nullptr;
    for (const auto& child : layer->children())
        if (auto view = std::dynamic_pointer_cast<View>(child)) return view;
    return nullptr;
}

}  // namespace app
