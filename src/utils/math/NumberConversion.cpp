#include "utils/math/NumberConversion.h"

#include <cmath>

#include "runtime/core/NumberFormat.h"

namespace utils {

uint32_t toUint32(double value) {
    if (!std::isfinite(value)) return 0;
    double whole = std::fmod(std::trunc(value), 4294967296.0);
    if (whole < 0) whole += 4294967296.0;
    return static_cast<uint32_t>(whole);
}

int32_t toInt32(double value) {
    // Two's complement reading of the wrapped value (defined since C++20).
    return static_cast<int32_t>(toUint32(value));
}

double roundHalfUp(double value) {
    // Not floor(value + 0.5): that sum rounds 0.49999999999999994 up to 1.
    double whole = std::floor(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

std::string formatThreeDecimals(double value) {
    return runtime::formatNumber(roundHalfUp(value * 1000) / 1000);
}

}  // namespace utils
