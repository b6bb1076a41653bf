#pragma once

#include <string>

namespace utils {

// Something that takes a tab index and accessibility texts (a name and a
// description for screen readers).
class IAccessible {
public:
    virtual ~IAccessible() = default;
    virtual void makeAccessible(const std::string& name, const std::string& description, int startTabIndex) = 0;
};

}  // namespace utils
