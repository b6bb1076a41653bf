#pragma once

#include <cstdint>
#include <string>

namespace utils {

// Defined conversions of a real to a 32-bit integer: the whole part (toward
// zero) taken modulo 2^32; NaN and infinities give 0. A plain C++ cast is
// undefined for those and for anything out of range.
uint32_t toUint32(double value);
int32_t toInt32(double value);

// Rounds to the nearest whole number, halves up (2.5 -> 3, -2.5 -> -2).
double roundHalfUp(double value);

// Rounded half up to three decimals, then the shortest text that reads back
// ("2.346", "1", "-0.5"; "NaN", "Infinity").
std::string formatThreeDecimals(double value);

}  // namespace utils
