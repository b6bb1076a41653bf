#pragma once

#include <memory>
#include <string>

namespace runtime {
class DisplayObjectContainer;
}

namespace cranix {

// The parameters of a scene's init.
struct AbstractSceneManagerSceneParams {
    explicit AbstractSceneManagerSceneParams(std::string sceneName = {},
                                             std::shared_ptr<runtime::DisplayObjectContainer> surface = {},
                                             bool manageUpdate = false)
        : sceneID(std::move(sceneName)), sceneManagerSurface(std::move(surface)), manageUpdate(manageUpdate) {}
    virtual ~AbstractSceneManagerSceneParams() = default;

    std::string sceneID;
    // Nothing reads it.
    std::shared_ptr<runtime::DisplayObjectContainer> sceneManagerSurface;
    // With true, init calls addUpdateListener so the scene steps itself every frame.
    bool manageUpdate;
};

}  // namespace cranix
