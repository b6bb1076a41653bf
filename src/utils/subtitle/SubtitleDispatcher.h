#pragma once

#include "runtime/core/Signal.h"
#include "utils/subtitle/SubtitleEvent.h"

namespace utils {

// Something a SubtitleManager can register: it sends subtitle events.
class SubtitleDispatcher {
public:
    virtual ~SubtitleDispatcher() = default;
    runtime::Signal<const SubtitleEvent&>& subtitleEvent() { return subtitleEvent_; }
    void dispatchSubtitleEvent(const SubtitleEvent& event) { subtitleEvent_.dispatch(event); }

private:
    runtime::Signal<const SubtitleEvent&> subtitleEvent_;
};

}  // namespace utils
