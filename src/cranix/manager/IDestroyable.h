#pragma once

namespace cranix {

// Something that releases its listeners, what it owns and its references at
// the end of its owner's life. destroy() is a logical teardown: the object's
// memory stays valid for as long as anyone holds it.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace cranix
