#pragma once

#include <memory>

#include "cranix/scene/ISceneManagerSurfaceController.h"

namespace cranix {

// A surface controller over one display container: scenes' display objects
// are stacked in it, the last one added on top.
class SynaptaSurfaceController : public ISceneManagerSurfaceController {
public:
    explicit SynaptaSurfaceController(std::shared_ptr<runtime::DisplayObjectContainer> surface);

    // Appends the scene's display object on top unless it is already within
    // the surface (or the scene or its display object is null).
    void addSceneToSurface(const std::shared_ptr<IScene>& scene) override;
    // Takes the scene's display object out when it is within the surface.
    void removeSceneFromSurface(const std::shared_ptr<IScene>& scene) override;
    // Pointer input of the surface container itself off and on again; its
    // children keep their own flags.
    void transitionStart() override;
    void transitionMidpoint() override {}
    void transitionEnd() override;
    std::shared_ptr<runtime::DisplayObjectContainer> surface() const override { return surface_; }

    // Removes every child of the surface, then drops it.
    void destroy() override;

private:
    std::shared_ptr<runtime::DisplayObjectContainer> surface_;
};

}  // namespace cranix
