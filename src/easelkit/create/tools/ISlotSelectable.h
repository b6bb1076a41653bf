#pragma once

#include <memory>

namespace runtime {
class MovieClip;
}

namespace easelkit {

// Something a tool selector shows in a slot.
class ISlotSelectable {
public:
    virtual ~ISlotSelectable() = default;
    // A scale of -1 means the default icon scale.
    virtual std::shared_ptr<runtime::MovieClip> factoryIcon(double scale = -1) = 0;
};

}  // namespace easelkit
