#pragma once

namespace cranix {

// Something stepped once per displayed frame while its updates are enabled.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void update() = 0;
    virtual void enableUpdate() = 0;
    virtual void disableUpdate() = 0;
    virtual bool updateEnabled() const = 0;
};

}  // namespace cranix
