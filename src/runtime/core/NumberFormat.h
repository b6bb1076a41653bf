#pragma once

#include <string>

namespace runtime {

// Shortest text that reads back as the same double, never in exponent form:
// 1.234, 1.5, 2, 0.04, 100000. NaN and infinities read "NaN", "Infinity",
// "-Infinity"; negative zero reads "0".
std::string formatNumber(double value);

}  // namespace runtime
