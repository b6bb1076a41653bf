#pragma once

#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "runtime/assets/DrawingData.h"
#include "runtime/assets/ParseContext.h"

namespace runtime {

// Reads the drawn figures of a shape or bitmap:
//   <rect x y width height/>  <roundRect x y width height corner [cornerHeight]/>
//   <circle x y radius/>  <ellipse x y width height/>  <polygon points="x,y x,y ..."/>
//   <path d="M x y L x y Q cx cy x y C c1x c1y c2x c2y x y Z"/>
// each with fill, fillAlpha, stroke, strokeWidth, strokeAlpha, and an
// optional <linearGradient angle> or <radialGradient> child holding
// <stop offset color [alpha]/> elements.
class DrawingParser {
public:
    static bool isFigure(std::string_view elementName);
    // Reads one figure element; none (and a reported fault) when it is broken.
    static std::optional<PrimitiveData> parse(const pugi::xml_node& node, ParseContext& context);
    // Reads every figure among the children of `node`; other elements are
    // left to the caller.
    static DrawingData parseAll(const pugi::xml_node& node, ParseContext& context);
    // The commands of a path's d text, or none with the reason in `error`.
    static std::optional<std::vector<PrimitiveData::PathCommand>> parsePath(std::string_view d, std::string& error);
};

}  // namespace runtime
