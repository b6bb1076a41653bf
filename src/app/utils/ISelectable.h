#pragma once

namespace app {

// Something the keyboard selection can pick out and let go again.
class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual void select() = 0;
    virtual void unselect() = 0;
    virtual bool selected() const = 0;
};

}  // namespace app
