#pragma once

#include <map>
#include <memory>
#include <string>

#include "cranix/manager/IDestroyable.h"
#include "cranix/scene/NavigationParams.h"

namespace cranix {

class IScene;

// A scene manager as the rest of the system holds it.
class ISceneManager : public virtual IDestroyable {
public:
    using SceneMap = std::map<std::string, std::shared_ptr<IScene>, std::less<>>;

    virtual void gotoScene(const NavigationParams& params) = 0;
    // Throws when no scene is registered under `id`.
    virtual std::shared_ptr<IScene> getSceneByID(const std::string& id) const = 0;
    virtual const SceneMap& getScenes() const = 0;
    virtual std::shared_ptr<IScene> currentScene() const = 0;
    virtual std::shared_ptr<IScene> previousScene() const = 0;
};

}  // namespace cranix
