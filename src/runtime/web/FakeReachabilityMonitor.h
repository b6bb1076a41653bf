#pragma once

#include <cstdint>
#include <string>

#include "runtime/web/IReachabilityMonitor.h"

namespace runtime {

// A reachability monitor for tests: it remembers how it was started and
// reports whatever the test tells it to, at once.
class FakeReachabilityMonitor : public IReachabilityMonitor {
public:
    Signal<std::string>& statusSignal() override { return status_; }
    void start(const std::string& url, int64_t intervalMs) override;
    void stop() override { running_ = false; }
    bool running() const override { return running_; }

    // Sends a report with `code`, as a finished probe would.
    void report(const std::string& code) { status_.dispatch(code); }

    const std::string& url() const { return url_; }
    int64_t intervalMs() const { return intervalMs_; }
    int startCount() const { return startCount_; }

private:
    Signal<std::string> status_;
    std::string url_;
    int64_t intervalMs_ = 0;
    int startCount_ = 0;
    bool running_ = false;
};

}  // namespace runtime
