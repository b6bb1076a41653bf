/*
 * Turns attribute text into numbers, colours, flags and choices, and reports text that does not
 * fit through the ParseContext. The typed reads fetch their text through raw(), which also notes
 * the name in read_; finish() compares the element's attributes with that set, so it belongs after
 * the last read. A failed read still hands back a fallback or nothing, which lets the caller go on
 * and gather further issues from the same element.
 */
#include "runtime/assets/AttributeReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "runtime/core/NumberFormat.h"

namespace runtime {

namespace {

// The casts are needed because isspace is undefined for a negative char, such as a byte of UTF-8
// text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars takes no leading plus sign, so one is dropped here to let "+5" read as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so comparing `end` with the end of
    // the text rejects "12px"; isfinite rejects "inf" and "nan", which from_chars accepts.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<uint32_t> parseColor(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('#')) text.remove_prefix(1);
    else if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    else return std::nullopt;
    // Exactly six digits are taken: "#FF8000" gives 0xFF8000, while the short form "#FFF" is
    // refused.
    if (text.size() != 6) return std::nullopt;
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

AttributeReader::AttributeReader(const pugi::xml_node& node, ParseContext& context)
    : node_(node), context_(context) {}

// Does not note the name in read_, so an attribute that is only tested here is still reported by
// finish().
bool AttributeReader::has(const char* name) const { return !node_.attribute(name).empty(); }

const char* AttributeReader::raw(const char* name) {
    read_.insert(name);
    auto attribute = node_.attribute(name);
    return attribute.empty() ? nullptr : attribute.value();
}

// The fallback stands in for an absent attribute; one that is present but empty reads as an empty
// string.
std::string AttributeReader::text(const char* name, const std::string& fallback) {
    const char* value = raw(name);
    return value ? std::string(value) : fallback;
}

// None means absent or malformed, and only the malformed case is reported.
std::optional<double> AttributeReader::number(const char* name) {
    const char* value = raw(name);
    if (!value) return std::nullopt;
    auto parsed = parseNumber(value);
    if (!parsed) fail(std::string("attribute ") + name + " is not a number: \"" + value + "\"");
    return parsed;
}

double AttributeReader::number(const char* name, double fallback) { return number(name).value_or(fallback); }

std::optional<int> AttributeReader::integer(const char* name) {
    const char* value = raw(name);
    if (!value) return std::nullopt;
    auto parsed = parseNumber(value);
    // Reading through double lets "3.0" and "1e3" pass as 3 and 1000; the 1e9 limit keeps the cast
    // below within a 32-bit int.
    if (!parsed || *parsed != std::floor(*parsed) || std::abs(*parsed) > 1e9) {
        fail(std::string("attribute ") + name + " is not a whole number: \"" + value + "\"");
        return std::nullopt;
    }
    return static_cast<int>(*parsed);
}

int AttributeReader::integer(const char* name, int fallback) { return integer(name).value_or(fallback); }

double AttributeReader::number(const char* name, double min, double max, double fallback) {
    const auto value = number(name);
    // The fallback is returned as given, without being held to the bounds.
    if (!value) return fallback;
    if (*value < min || *value > max) failOutOfRange(name, min, max);
    return std::clamp(*value, min, max);
}

void AttributeReader::failOutOfRange(const char* name, double min, double max) {
    fail(std::string("attribute ") + name + " is out of range [" + formatNumber(min) + ", " + formatNumber(max) +
         "]: \"" + node_.attribute(name).value() + "\"");
}

bool AttributeReader::flag(const char* name, bool fallback) {
    int index = choice(name, {"false", "true"}, fallback ? 1 : 0);
    return index == 1;
}

std::optional<uint32_t> AttributeReader::color(const char* name) {
    const char* value = raw(name);
    if (!value) return std::nullopt;
    auto parsed = parseColor(value);
    if (!parsed) fail(std::string("attribute ") + name + " is not a colour like #RRGGBB: \"" + value + "\"");
    return parsed;
}

// Neighbouring separators give empty words, which are skipped, so "10, 20" reads as 10 and 20. One
// bad word discards the whole list.
std::vector<double> AttributeReader::numbers(const char* name) {
    const char* value = raw(name);
    std::vector<double> out;
    if (!value) return out;
    std::string_view rest = value;
    while (!rest.empty()) {
        size_t end = rest.find_first_of(" \t\r\n,");
        std::string_view word = rest.substr(0, end);
        if (!word.empty()) {
            auto parsed = parseNumber(word);
            if (!parsed) {
                fail(std::string("attribute ") + name + " holds a word that is not a number: \"" +
                     std::string(word) + "\"");
                return {};
            }
            out.push_back(*parsed);
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return out;
}

// The match is exact, case included, so flag(), which reads through here, refuses "True" and "1".
int AttributeReader::choice(const char* name, const std::vector<const char*>& choices, int fallback) {
    const char* value = raw(name);
    if (!value) return fallback;
    for (size_t i = 0; i < choices.size(); ++i)
        if (std::string_view(value) == choices[i]) return static_cast<int>(i);
    std::string allowed;
    for (const char* c : choices) allowed += std::string(allowed.empty() ? "" : ", ") + c;
    fail(std::string("attribute ") + name + " is \"" + value + "\"; expected one of " + allowed);
    return fallback;
}

void AttributeReader::finish() {
    for (auto attribute : node_.attributes())
        if (!read_.contains(attribute.name()))
            fail(std::string("unknown attribute ") + attribute.name() + " on <" + node_.name() + ">");
}

}  // namespace runtime
