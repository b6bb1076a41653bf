#pragma once

#include <string>

#include "runtime/render/TextFormat.h"

namespace runtime {

// A text field of a symbol. Static text only shows its text; a dynamic
// field is one code finds by its name and writes to; an input field takes
// typing. The box is width x height from the field's own origin; the
// field's position comes from its placement.
struct TextFieldDescription {
    enum class Type { Static, Dynamic, Input };

    Type type = Type::Static;
    std::string name;
    std::string text;
    double width = 100, height = 20;
    TextFormat format = {};
    bool multiline = false;
    bool wordWrap = false;
};

}  // namespace runtime
