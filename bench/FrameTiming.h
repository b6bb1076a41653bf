#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// Wall-clock timing of frames for the benchmarks that report medians and
// 99th percentiles as ratios to a bare frame copy.
using FrameClock = std::chrono::steady_clock;

inline double msSince(FrameClock::time_point start) {
    return std::chrono::duration<double, std::milli>(FrameClock::now() - start).count();
}

// The value at fraction p (0 to 1) of the sorted values; 0 for none.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t at = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[at];
}
