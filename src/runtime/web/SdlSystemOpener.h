#pragma once

#include "runtime/web/ISystemOpener.h"

namespace runtime {

// The system opener through SDL_OpenURL, which starts the desktop's opener
// program with the address as its argument.
class SdlSystemOpener : public ISystemOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace runtime
