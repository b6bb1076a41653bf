/*
 * Carries the two scenes of a change through event copying and text output.
 */
#include "cranix/scene/TransitionEvent.h"

#include "cranix/scene/IScene.h"

namespace cranix {

namespace {

// Lets toString() work without a scene: no source and a target with id "hub" give "
// sourceScene=null targetScene=hub".
std::string idOf(const std::shared_ptr<IScene>& scene) { return scene ? scene->sceneID() : "null"; }

}  // namespace

TransitionEvent::TransitionEvent(const std::string& type, std::shared_ptr<IScene> sourceScene,
                                 std::shared_ptr<IScene> targetScene)
    : Event(type), sourceScene_(std::move(sourceScene)), targetScene_(std::move(targetScene)) {}

// Builds the derived type, so a copy keeps its scenes; both events share the same scene objects.
std::shared_ptr<runtime::Event> TransitionEvent::clone() const {
    return std::make_shared<TransitionEvent>(type(), sourceScene_, targetScene_);
}

std::string TransitionEvent::toString() const {
    return formatToString("TransitionEvent",
                          " sourceScene=" + idOf(sourceScene_) + " targetScene=" + idOf(targetScene_));
}

}  // namespace cranix
