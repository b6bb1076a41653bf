#pragma once

#include "cranix/manager/AbstractManager.h"
#include "cranix/manager/IUpdatable.h"

namespace cranix {

// Steps what it holds once per update, while it is enabled. A newcomer is
// brought to the manager's state at once; the switches fan out only when the
// manager's own state changes.
class UpdateManager : public AbstractManager<IUpdatable>, public virtual IUpdatable {
public:
    Object registerObject(Object obj) override;

    // Walks the list by position, reading its length before every step: an
    // object registered during the walk is stepped in it, and when the object
    // being stepped removes itself the one after it waits for the next update.
    void update() override;
    void enableUpdate() override;
    void disableUpdate() override;
    bool updateEnabled() const override { return isEnabled_; }

    // Moves the first occurrence of `obj` (if held) to the end, or appends it,
    // without calling either switch on it.
    void sendUpdatableToEndOfQueue(const Object& obj);

    void destroy() override;

protected:
    bool isEnabled_ = false;
};

}  // namespace cranix
