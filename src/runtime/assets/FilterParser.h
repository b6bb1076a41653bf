#pragma once

#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "runtime/assets/ParseContext.h"
#include "runtime/display/Filters.h"

namespace runtime {

// Reads <glow/>, <dropShadow/>, <blur/> and <bevel/> elements; their
// attributes carry the filter fields' names (blur sets blurX and blurY).
class FilterParser {
public:
    static bool isFilter(std::string_view elementName);
    static std::optional<Filter> parse(const pugi::xml_node& node, ParseContext& context);
};

}  // namespace runtime
