#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Scheduler.h"
#include "runtime/web/IReachabilityMonitor.h"

namespace runtime {

class Timer;

// The reachability monitor over libcurl's multi interface, all on the main
// thread: a probe adds a HEAD request to the multi handle and the scheduler
// moves it on every pumpIntervalMs without ever waiting on a socket, until
// it ends and is reported. An address answers when the request completes
// with an HTTP status below 400; anything else is reported unavailable. Only
// http and https are probed; one request runs at a time, so a probe that is
// due while the previous one still runs is skipped. It must not outlive the
// scheduler it runs on.
class CurlReachabilityMonitor : public IReachabilityMonitor {
public:
    struct Options {
        // A probe that has not finished by then counts as unavailable.
        int64_t timeoutMs = 10000;
        // How often a request under way is moved on.
        int64_t pumpIntervalMs = 40;
    };

    // Use the scheduler of the context current when they are made.
    CurlReachabilityMonitor();
    explicit CurlReachabilityMonitor(Options options);
    CurlReachabilityMonitor(Scheduler& scheduler, Options options);
    ~CurlReachabilityMonitor() override;
    CurlReachabilityMonitor(const CurlReachabilityMonitor&) = delete;
    CurlReachabilityMonitor& operator=(const CurlReachabilityMonitor&) = delete;

    Signal<std::string>& statusSignal() override { return status_; }
    void start(const std::string& url, int64_t intervalMs) override;
    void stop() override;
    bool running() const override;

    bool requestInFlight() const { return request_ != nullptr; }
    // Waits up to `maxMs` for activity on the sockets of the request under
    // way, without moving it on. For tests and tools that drive the manual
    // clock against a real server; the application never calls it.
    void waitForActivity(int maxMs);

private:
    void probe();
    void abandonRequest();
    void schedulePump();
    void pump();
    std::string finishedStatus(int result);

    Scheduler& scheduler_;
    Options options_;
    Signal<std::string> status_;
    std::string url_;
    std::unique_ptr<Timer> timer_;
    void* multi_ = nullptr;
    void* request_ = nullptr;
    Scheduler::EntryId pumpEntry_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace runtime
