#pragma once

#include <memory>

#include "cranix/manager/IDestroyable.h"

namespace runtime {
class DisplayObjectContainer;
}

namespace cranix {

class IScene;

// Puts scenes' display objects on and off the display surface of a scene manager.
class ISceneManagerSurfaceController : public virtual IDestroyable {
public:
    virtual void addSceneToSurface(const std::shared_ptr<IScene>& scene) = 0;
    virtual void removeSceneFromSurface(const std::shared_ptr<IScene>& scene) = 0;
    virtual void transitionStart() = 0;
    virtual void transitionMidpoint() = 0;
    virtual void transitionEnd() = 0;
    virtual std::shared_ptr<runtime::DisplayObjectContainer> surface() const = 0;
};

}  // namespace cranix
