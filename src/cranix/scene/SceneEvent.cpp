/*
 * Carries a scene along with an event type, sharing ownership of the scene.
 */
#include "cranix/scene/SceneEvent.h"

#include "cranix/scene/IScene.h"

namespace cranix {

SceneEvent::SceneEvent(const std::string& type, std::shared_ptr<IScene> scene)
    : Event(type.empty() ? TRANSITION_READY : type), scene_(std::move(scene)) {}

// The copy refers to the same scene object; only the event is duplicated.
std::shared_ptr<runtime::Event> SceneEvent::clone() const { return std::make_shared<SceneEvent>(type(), scene_); }

std::string SceneEvent::toString() const {
    return formatToString("SceneEvent", " scene=" + (scene_ ? scene_->sceneID() : std::string("null")));
}

}  // namespace cranix
