/*
 * Reports whole milliseconds since the clock object was built, dropping fractions; the reading
 * never goes backwards.
 */
#include "runtime/core/Clock.h"

namespace runtime {

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}

int64_t SteadyClock::nowMs() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

}  // namespace runtime
