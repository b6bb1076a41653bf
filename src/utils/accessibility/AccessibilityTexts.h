#pragma once

#include <string>

namespace utils {

// The name and description an object offers to screen readers.
struct AccessibilityTexts {
    std::string name;
    std::string description;
    bool operator==(const AccessibilityTexts&) const = default;
};

}  // namespace utils
