/*
 * Each start overwrites the recorded URL and interval and probes nothing.
 */
#include "runtime/web/FakeReachabilityMonitor.h"

namespace runtime {

void FakeReachabilityMonitor::start(const std::string& url, int64_t intervalMs) {
    url_ = url;
    intervalMs_ = intervalMs;
    ++startCount_;
    running_ = true;
}

}  // namespace runtime
