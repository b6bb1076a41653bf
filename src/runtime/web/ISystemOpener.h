#pragma once

#include <string>

namespace runtime {

// Hands an address to the system: the browser for web addresses, the mail
// program for mailto: ones. The address is passed as one argument, never
// through a shell.
class ISystemOpener {
public:
    virtual ~ISystemOpener() = default;
    // False when the system could not take it (the reason is traced).
    virtual bool open(const std::string& url) = 0;
};

}  // namespace runtime
