/*
 * Shows and hides scenes by adding their views to one shared container and taking them out again.
 * Once destroy() has dropped the container, these calls do nothing.
 */
#include "cranix/scene/SynaptaSurfaceController.h"

#include "cranix/scene/IScene.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace cranix {

SynaptaSurfaceController::SynaptaSurfaceController(std::shared_ptr<runtime::DisplayObjectContainer> surface)
    : surface_(std::move(surface)) {}

void SynaptaSurfaceController::addSceneToSurface(const std::shared_ptr<IScene>& scene) {
    if (!scene || !surface_) return;
    const auto shown = scene->view();
    if (shown && !surface_->contains(shown.get())) surface_->addChild(shown);
}

void SynaptaSurfaceController::removeSceneFromSurface(const std::shared_ptr<IScene>& scene) {
    if (!scene || !surface_) return;
    const auto shown = scene->view();
    // The view may sit deeper than a direct child, so it is removed through its own parent. The
    // surface itself is ruled out because its parent lies outside this controller.
    if (shown && shown.get() != surface_.get() && surface_->contains(shown.get())) {
        shown->parent()->removeChild(shown);
    }
}

void SynaptaSurfaceController::transitionStart() {
    if (surface_) surface_->setMouseEnabled(false);
}

void SynaptaSurfaceController::transitionEnd() {
    if (surface_) surface_->setMouseEnabled(true);
}

void SynaptaSurfaceController::destroy() {
    if (!surface_) return;
    // Emptied before the pointer goes, since other owners may keep the container alive.
    surface_->removeChildren();
    surface_.reset();
}

}  // namespace cranix
