#pragma once

#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace cranix {

class IScene;

// An event about one scene, sent by a scene manager.
class SceneEvent : public runtime::Event {
public:
    static constexpr const char* TRANSITION_READY = "SceneEvent.TRANSITION_READY";
    static constexpr const char* TRANSITION_TARGETED = "SceneEvent.TRANSITION_TARGETED";

    // An empty type becomes TRANSITION_READY.
    explicit SceneEvent(const std::string& type = {}, std::shared_ptr<IScene> scene = {});

    const std::shared_ptr<IScene>& scene() const { return scene_; }

    std::shared_ptr<runtime::Event> clone() const override;
    std::string toString() const override;

private:
    std::shared_ptr<IScene> scene_;
};

}  // namespace cranix
