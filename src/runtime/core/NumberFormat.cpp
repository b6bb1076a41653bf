#include "runtime/core/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace runtime {

std::string formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    // The largest double printed in fixed form has 309 integer digits, the
    // smallest subnormal about 770 significant places after the point.
    std::array<char, 800> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace runtime
