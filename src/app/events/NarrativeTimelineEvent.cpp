/*
 * Carries a sound reference from a clip's frame action to its listeners, as an event that can be
 * copied, printed and built from asset data.
 */
#include "app/events/NarrativeTimelineEvent.h"

#include <utility>

#include "runtime/assets/AssetLibrary.h"

namespace app {

NarrativeTimelineEvent::NarrativeTimelineEvent(std::string ref, bool bubbles)
    : runtime::Event(EVENT_NARRATIVE, bubbles), ref_(std::move(ref)) {}

std::shared_ptr<runtime::Event> NarrativeTimelineEvent::clone() const {
    return std::make_shared<NarrativeTimelineEvent>(ref_, bubbles());
}

std::string NarrativeTimelineEvent::toString() const {
    return formatToString("NarrativeTimelineEvent", " ref=\"" + ref_ + "\"");
}

void NarrativeTimelineEvent::registerEventMaker(runtime::AssetLibrary& library) {
    // The frame action's value becomes the ref and its own bubbling flag is kept, so the asset
    // data decides how far the event travels.
    library.factories().setEventMaker(EVENT_CLASS, [](const runtime::FrameEventDescription& description) {
        return std::make_shared<NarrativeTimelineEvent>(description.value, description.bubbles);
    });
}

}  // namespace app
