/*
 * Turns filter values of different kinds into something comparable. Both comparisons treat a pair
 * of texts as texts and send other pairs through number(), which hands texts to a strict decimal
 * parser. A text that spells no number gives an empty result, and that makes the comparison fail
 * instead of counting as 0. None is handled before any conversion, and differently in the two
 * comparisons.
 */
#include "cranix/audio/FilterValue.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "runtime/core/NumberFormat.h"

namespace cranix {

namespace {

// Returns a view into the caller's characters, not a copy, so it is valid only as long as they
// are.
std::string_view trimmed(std::string_view s) {
    // The cast matters: std::isspace is undefined for negative char values, which bytes above 127
    // can be.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal number with optional sign, fraction and exponent; blanks around
// it are allowed and the empty text is 0.
std::optional<double> decimal(std::string_view text) {
    std::string_view s = trimmed(text);
    if (s.empty()) return 0.0;
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts no leading plus. " -2.5e1 " is
    // trimmed, loses its minus, parses as 25 and returns -25.
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Only digits or a point may start the number: no "inf", "nan" or second sign.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The number must use up the whole text: "12px" stops at the p and gives nothing. A value out
    // of range for a double, such as "1e999", gives nothing too.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::optional<double> FilterValue::number() const {
    struct Visitor {
        std::optional<double> operator()(std::monostate) const { return 0.0; }
        std::optional<double> operator()(bool b) const { return b ? 1.0 : 0.0; }
        std::optional<double> operator()(int i) const { return static_cast<double>(i); }
        std::optional<double> operator()(double d) const { return d; }
        std::optional<double> operator()(const std::string& s) const { return decimal(s); }
    };
    return std::visit(Visitor{}, value_);
}

// The kinds decide the result: the texts "05" and "5" differ, while the text "05" equals the
// integer 5. None does not equal 0 or false, although number() gives 0 for it. NaN equals nothing,
// itself included.
bool FilterValue::looselyEqual(const FilterValue& item, const FilterValue& scene) {
    if (item.isNone() || scene.isNone()) return item.isNone() && scene.isNone();
    if (item.isText() && scene.isText()) return *item.text() == *scene.text();
    auto a = item.number();
    auto b = scene.number();
    return a && b && *a == *b;
}

std::optional<int> FilterValue::looselyCompare(const FilterValue& item, const FilterValue& scene) {
    // Only a missing item value stops the comparison here. A missing scene value goes on as 0, so
    // item 3 against scene none gives -1.
    if (item.isNone()) return std::nullopt;
    if (item.isText() && scene.isText()) {
        // The scene is on the left, so the sign tells where it stands relative to the item. As
        // texts, scene "10" against item "9" gives -1, because '1' sorts before '9'; if either
        // were a number, the result would be 1.
        int c = scene.text()->compare(*item.text());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    auto a = item.number();
    auto b = scene.number();
    // NaN orders with nothing.
    if (!a || !b || *a != *a || *b != *b) return std::nullopt;
    return *b < *a ? -1 : (*b > *a ? 1 : 0);
}

std::string FilterValue::toString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(double d) const { return runtime::formatNumber(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value_);
}

}  // namespace cranix
