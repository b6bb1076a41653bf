#pragma once

#include <cstdint>
#include <string_view>

namespace utils {

// Reads the leading number of a text the way configuration attributes are
// read: leading white space is skipped and whatever follows the number is
// ignored. A text without a number gives NaN.
class NumberParser {
public:
    NumberParser() = delete;

    // An optional sign, then "0x"/"0X" and hexadecimal digits, or decimal
    // digits (leading zeros do not make it octal). The whole number, however
    // large; its fraction or exponent is not part of it.
    static double parseInt(std::string_view text);
    // An optional sign, digits, a fraction and an exponent, in decimal only.
    static double parseFloat(std::string_view text);

    // A number stored into a 32-bit field: its fraction dropped, then taken
    // modulo 2^32; NaN and the infinities store 0.
    static int32_t toInt32(double value);
    static uint32_t toUint32(double value);
};

}  // namespace utils
