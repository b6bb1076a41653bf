#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Signal.h"

namespace runtime {

// Polls a web address with a HEAD request and reports whether it answers.
// Every report arrives on the main thread, from the loop's timers, as a
// status code: SERVICE_AVAILABLE when the address answered, another code
// when it did not (no address, a refused or failed connection, an error
// status). Nothing here ever blocks the caller.
class IReachabilityMonitor {
public:
    static constexpr const char* SERVICE_AVAILABLE = "Service.available";
    static constexpr const char* SERVICE_UNAVAILABLE = "Service.unavailable";

    virtual ~IReachabilityMonitor() = default;

    // One dispatch per report, with its status code.
    virtual Signal<std::string>& statusSignal() = 0;

    // Probes `url` at once and then every `intervalMs` until stopped. A
    // monitor that runs already starts over with the new address.
    virtual void start(const std::string& url, int64_t intervalMs) = 0;
    // No further probes and no further reports, also for a probe under way.
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// The monitor of the platform (libcurl), on the scheduler of the current context.
std::shared_ptr<IReachabilityMonitor> makeReachabilityMonitor();

}  // namespace runtime
