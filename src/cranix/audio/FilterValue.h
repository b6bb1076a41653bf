#pragma once

#include <optional>
#include <string>
#include <variant>

namespace cranix {

// The value of one filter test: none, a boolean, an integer, a real or a
// text. Values compare loosely, the way filter tests need: texts with texts
// by character codes, everything else as numbers (true 1, false 0, a text
// the decimal number it spells, none 0).
class FilterValue {
public:
    FilterValue() = default;
    FilterValue(bool v) : value_(v) {}
    FilterValue(int v) : value_(v) {}
    FilterValue(double v) : value_(v) {}
    FilterValue(std::string v) : value_(std::move(v)) {}
    FilterValue(const char* v) : value_(std::string(v)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    const std::string* text() const { return std::get_if<std::string>(&value_); }

    // The value as a number: nothing for a text that spells no number.
    std::optional<double> number() const;

    // Whether a scene value satisfies an item value under equality: texts
    // match the same text, a missing item value matches only none, none
    // matches nothing else, and every other pair compares as numbers.
    static bool looselyEqual(const FilterValue& item, const FilterValue& scene);
    // The order of the scene value against the item value (negative, zero or
    // positive), or nothing when they do not compare.
    static std::optional<int> looselyCompare(const FilterValue& item, const FilterValue& scene);

    // "true"/"false", numbers in their shortest form, texts as they are; ""
    // for none.
    std::string toString() const;

    bool operator==(const FilterValue&) const = default;

private:
    std::variant<std::monostate, bool, int, double, std::string> value_;
};

}  // namespace cranix
