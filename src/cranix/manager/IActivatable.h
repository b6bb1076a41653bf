#pragma once

namespace cranix {

// Something that starts and stops its behaviour as its screen comes and goes.
class IActivatable {
public:
    virtual ~IActivatable() = default;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};

}  // namespace cranix
