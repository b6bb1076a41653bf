/*
 * Reads numbers from the front of a text by first marking out the characters that belong to the
 * number and then giving just that range to std::from_chars. A cursor skips white space, takes the
 * sign and counts digits, and the sign is multiplied in at the end. When the value does not fit a
 * double, the code decides itself between infinity and zero.
 */
#include "utils/injection/NumberParser.h"

#include "utils/math/NumberConversion.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace utils {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDecimal(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A cursor over the text; every reader advances it past what it took.
struct Cursor {
    std::string_view text;
    size_t at = 0;

    // Gives a null character past the end, so callers can look ahead without checking bounds.
    char peek(size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
    void skipSpace() {
        while (at < text.size() && isSpace(text[at])) ++at;
    }
    // Reads an optional sign; returns -1 for a minus.
    double sign() {
        if (peek() != '+' && peek() != '-') return 1;
        return text[at++] == '-' ? -1 : 1;
    }
    size_t digits(bool (*accepts)(char)) {
        const size_t start = at;
        while (at < text.size() && accepts(text[at])) ++at;
        return at - start;
    }
    const char* ptr(size_t index) const { return text.data() + index; }
};

// Where the leading significant digit stands relative to the decimal point,
// plus the exponent: positive means the value is large. Decides which way a
// number that does not fit a double went.
int64_t magnitude(std::string_view mantissa, int64_t exponent) {
    int64_t place = 0;
    bool afterPoint = false;
    size_t integerDigits = mantissa.find('.');
    if (integerDigits == std::string_view::npos) integerDigits = mantissa.size();
    for (size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (mantissa[i] != '0') {
            // Examples: "123" gives 3, "0.5" gives 0 and "0.001" gives -2, because its 1 stands at
            // index 4 with the point at index 1.
            place = afterPoint ? -static_cast<int64_t>(i - integerDigits) + 1
                               : static_cast<int64_t>(integerDigits - i);
            return place + exponent;
        }
    }
    return std::numeric_limits<int64_t>::min();  // all zeros
}

int64_t readExponent(std::string_view text) {
    Cursor c{text};
    const double sign = c.sign();
    int64_t value = 0;
    // The cap keeps a very long exponent from overflowing the integer while leaving it far beyond
    // the range of a double.
    for (; c.at < text.size(); ++c.at) value = std::min<int64_t>(value * 10 + (text[c.at] - '0'), 1'000'000'000);
    return sign < 0 ? -value : value;
}

}  // namespace

double NumberParser::parseInt(std::string_view text) {
    Cursor c{text};
    c.skipSpace();
    // Taken here because std::from_chars does not accept a leading plus.
    const double sign = c.sign();
    bool hex = false;
    if (c.peek() == '0' && (c.peek(1) == 'x' || c.peek(1) == 'X')) {
        hex = true;
        // The prefix must be skipped, since std::from_chars in hex format does not recognise it.
        // "0x" without digits after it then gives NaN.
        c.at += 2;
    }
    const size_t start = c.at;
    if (c.digits(hex ? isHex : isDecimal) == 0) return kNaN;
    double value = 0;
    const auto format = hex ? std::chars_format::hex : std::chars_format::fixed;
    const auto result = std::from_chars(c.ptr(start), c.ptr(c.at), value, format);
    // A run of digits without fraction or exponent can only be out of range by being too large.
    if (result.ec == std::errc::result_out_of_range) value = kInfinity;
    return sign * value;
}

double NumberParser::parseFloat(std::string_view text) {
    Cursor c{text};
    c.skipSpace();
    const double sign = c.sign();
    const size_t start = c.at;
    size_t significant = c.digits(isDecimal);
    // The point needs a digit on at least one side: "5." reads 5 and ".5" reads 0.5, but "." alone
    // gives NaN.
    if (c.peek() == '.' && (significant > 0 || isDecimal(c.peek(1)))) {
        ++c.at;
        significant += c.digits(isDecimal);
    }
    if (significant == 0) return kNaN;
    const size_t mantissaEnd = c.at;
    if (c.peek() == 'e' || c.peek() == 'E') {
        // Tries the exponent on a copy, so an "e" without digits stays outside the number: "12em"
        // reads 12.
        Cursor e = c;
        ++e.at;
        e.sign();
        if (e.digits(isDecimal) > 0) c.at = e.at;
    }
    double value = 0;
    const auto result = std::from_chars(c.ptr(start), c.ptr(c.at), value, std::chars_format::general);
    // This error covers both too large and too small, and leaves value untouched. "1e400" has
    // magnitude 1 + 400 = 401 and becomes infinity; "1e-400" has 1 - 400 = -399 and becomes zero.
    if (result.ec == std::errc::result_out_of_range) {
        const auto mantissa = text.substr(start, mantissaEnd - start);
        const auto exponent = c.at > mantissaEnd ? readExponent(text.substr(mantissaEnd + 1, c.at - mantissaEnd - 1)) : 0;
        value = magnitude(mantissa, exponent) > 0 ? kInfinity : 0.0;
    }
    return sign * value;
}

int32_t NumberParser::toInt32(double value) { return utils::toInt32(value); }

uint32_t NumberParser::toUint32(double value) { return utils::toUint32(value); }

}  // namespace utils
