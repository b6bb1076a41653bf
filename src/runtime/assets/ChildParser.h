#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "runtime/assets/ParseContext.h"
#include "runtime/assets/SymbolData.h"

namespace runtime {

// Reads a child of a clip or sprite: <shape>, <text> or <instance>, with
// its span (from, to), placement (x, y, scale, scaleX, scaleY, rotation,
// alpha), ease, visible, tint and tintAmount, and inside it <key> elements,
// filters and <param> elements (a shape also holds its figures).
class ChildParser {
public:
    static bool isChild(std::string_view elementName);
    // `frames` is the parent's frame count (the default end of the span).
    static std::optional<ChildData> parse(const pugi::xml_node& node, int frames, int depth, ParseContext& context);
    // <param name value/> elements among the children of `node`.
    static std::vector<Parameter> parseParameters(const pugi::xml_node& node, ParseContext& context);
};

}  // namespace runtime
