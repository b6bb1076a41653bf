#pragma once

namespace easelkit {

// A tool the draw manager drops when its stroke ends.
class IUnselectToolOnEnd {
public:
    virtual ~IUnselectToolOnEnd() = default;
};

}  // namespace easelkit
