#pragma once

#include <memory>
#include <string>

#include "runtime/core/Signal.h"

namespace app {

class BodyShape;
class ContainerClip;

// What every level object that takes contacts shares: its notifier
// `contactSignal`, which carries the object's instance name (its kind, such
// as "bush") and its holder (null when its parent is no ContainerClip), and
// the writing of its body's user data.
class LevelObject {
public:
    using ContactSignal = runtime::Signal<std::string, std::shared_ptr<ContainerClip>>;

    virtual ~LevelObject() = default;

    // Null once dropped by destroy: the object announces nothing more.
    std::shared_ptr<ContactSignal> contactSignal = std::make_shared<ContactSignal>();

    // The holder of `object`: its parent when that is a ContainerClip.
    static std::shared_ptr<ContainerClip> holderOf(const BodyShape& object);

protected:
    // Dispatches (instance name, holder) on the notifier, if it is there.
    void announce(const BodyShape& object);
    // Removes every listener and drops the notifier; again, nothing.
    void dropContactSignal();
    // The body's user data (self, tag) and the World's collider callback type.
    static void joinColliders(BodyShape& object, const std::string& tag);
};

}  // namespace app
