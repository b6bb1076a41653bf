#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "runtime/assets/ParseContext.h"

namespace runtime {

// Typed reads of one element's attributes. A value that does not read as
// its type is reported and the default taken; finish() reports every
// attribute nobody asked for, so a misspelt attribute does not pass unseen.
class AttributeReader {
public:
    AttributeReader(const pugi::xml_node& node, ParseContext& context);

    bool has(const char* name) const;
    std::string text(const char* name, const std::string& fallback = "");
    std::optional<double> number(const char* name);
    double number(const char* name, double fallback);
    std::optional<int> integer(const char* name);
    int integer(const char* name, int fallback);
    // Within [min, max]; a value outside is reported with the bounds and
    // read as the nearest bound, so nothing further trips on it.
    double number(const char* name, double min, double max, double fallback);
    bool flag(const char* name, bool fallback);
    // "#RRGGBB" or "0xRRGGBB".
    std::optional<uint32_t> color(const char* name);
    // Numbers separated by blanks or commas.
    std::vector<double> numbers(const char* name);
    // One of `choices`; the index of the one given, or `fallback`.
    int choice(const char* name, const std::vector<const char*>& choices, int fallback);

    // Reports the attributes not read.
    void finish();

    void fail(std::string message) { context_.fail(node_, std::move(message)); }

private:
    const char* raw(const char* name);
    void failOutOfRange(const char* name, double min, double max);

    pugi::xml_node node_;
    ParseContext& context_;
    std::set<std::string> read_;
};

// Parses a whole decimal number ("12", "-0.5", "1e3"); none for other text.
std::optional<double> parseNumber(std::string_view text);
std::optional<uint32_t> parseColor(std::string_view text);

}  // namespace runtime
