#pragma once

#include <memory>
#include <vector>

namespace runtime {

class DisplayObject;

// Every display object that listens for the frame event, on the stage or
// not. Objects enter when they get their first frame listener and leave when
// they lose the last one or are destroyed.
class FrameListenerRegistry {
public:
    static void add(DisplayObject* object);
    static void remove(DisplayObject* object);
    // Live members, kept alive by the returned references (objects not held
    // by std::shared_ptr are left out).
    static std::vector<std::shared_ptr<DisplayObject>> snapshot();
};

}  // namespace runtime
