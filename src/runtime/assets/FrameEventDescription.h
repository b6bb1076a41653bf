#pragma once

#include <string>

namespace runtime {

// An event a frame action sends. A plain event has no eventClass; a named
// one is made by the event maker registered under that class name, which
// gets the whole description (value is the payload, e.g. a sound reference).
// target names a child of the clip to send it on; empty means the clip.
struct FrameEventDescription {
    std::string eventClass;
    std::string type;
    bool bubbles = false;
    std::string value;
    std::string target;
};

}  // namespace runtime
