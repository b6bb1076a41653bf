#pragma once

#include <cstdint>
#include <string>

namespace runtime {

// A text field of a symbol. Static text only shows its text; a dynamic
// field is one code finds by its name and writes to; an input field takes
// typing. The box is width x height from the field's own origin; the
// field's position comes from its placement.
struct TextFieldSpec {
    enum class Type { Static, Dynamic, Input };
    enum class Align { Left, Center, Right };

    Type type = Type::Static;
    std::string name;
    std::string text;
    double width = 100, height = 20;
    std::string font = "DejaVu Sans";
    double size = 12;
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    bool multiline = false;
    bool wordWrap = false;
};

}  // namespace runtime
