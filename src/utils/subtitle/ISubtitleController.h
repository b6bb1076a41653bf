#pragma once

#include <memory>

namespace utils {

class SubtitleManager;

// Hooks for a subtitle source around its registration; SubtitleManager does
// not call them.
class ISubtitleController {
public:
    virtual ~ISubtitleController() = default;
    virtual void onSubtitleManagerRegistration(SubtitleManager& manager) = 0;
    virtual void onSubtitleManagerUnRegistration(SubtitleManager& manager) = 0;
};

}  // namespace utils
