#pragma once

#include <chrono>
#include <cstdint>

namespace runtime {

// Milliseconds since the application started.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t nowMs() const = 0;
};

// The real clock of a running application.
class SteadyClock final : public IClock {
public:
    SteadyClock();
    int64_t nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to: tests and the headless runner.
class ManualClock final : public IClock {
public:
    explicit ManualClock(int64_t startMs = 0) : now_(startMs) {}
    int64_t nowMs() const override { return now_; }
    void advance(int64_t ms) { now_ += ms; }
    void set(int64_t ms) { now_ = ms; }

private:
    int64_t now_;
};

}  // namespace runtime
