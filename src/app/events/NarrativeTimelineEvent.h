#pragma once

#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace runtime {
class AssetLibrary;
}

namespace app {

// The event frame scripts of authored clips send to ask for a sound: the
// intro panels send it without bubbling to the panel's own listeners, the
// tea-time characters send it bubbling up to the clips above them.
class NarrativeTimelineEvent : public runtime::Event {
public:
    static constexpr const char* EVENT_NARRATIVE = "EVENT_COLLISION";
    // The event class name frame actions of the asset data use.
    static constexpr const char* EVENT_CLASS = "NarrativeTimelineEvent";

    explicit NarrativeTimelineEvent(std::string ref, bool bubbles = false);

    // The sound reference.
    const std::string& ref() const { return ref_; }

    std::shared_ptr<runtime::Event> clone() const override;
    std::string toString() const override;

    // Lets `<dispatch event="NarrativeTimelineEvent" value="..."/>` frame
    // actions of the library's clips send this event with the value as ref.
    static void registerEventMaker(runtime::AssetLibrary& library);

private:
    std::string ref_;
};

}  // namespace app
