#pragma once

namespace easelkit {

// A tool the draw manager drops as soon as its stroke starts.
class IUnselectToolOnStart {
public:
    virtual ~IUnselectToolOnStart() = default;
};

}  // namespace easelkit
