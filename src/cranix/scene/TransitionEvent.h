#pragma once

#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace cranix {

class IScene;

// An event about a change between two scenes (either may be null), sent by
// effectors and scene managers.
class TransitionEvent : public runtime::Event {
public:
    static constexpr const char* BEGIN = "TransitionEvent.BEGIN";
    static constexpr const char* MIDPOINT = "TransitionEvent.MIDPOINT";
    static constexpr const char* COMPLETE = "TransitionEvent.COMPLETE";

    TransitionEvent(const std::string& type, std::shared_ptr<IScene> sourceScene,
                    std::shared_ptr<IScene> targetScene);

    const std::shared_ptr<IScene>& sourceScene() const { return sourceScene_; }
    const std::shared_ptr<IScene>& targetScene() const { return targetScene_; }

    std::shared_ptr<runtime::Event> clone() const override;
    std::string toString() const override;

private:
    std::shared_ptr<IScene> sourceScene_;
    std::shared_ptr<IScene> targetScene_;
};

}  // namespace cranix
