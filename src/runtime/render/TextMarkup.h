#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runtime {

// A run of formatted text: byte offsets into StyledText::text and the
// properties it sets; unset properties come from the enclosing format.
struct TextSpan {
    size_t start = 0;
    size_t end = 0;
    std::optional<bool> bold, italic, underline;
    std::optional<uint32_t> color;  // 0xRRGGBB
    std::optional<double> size;     // pixels
    std::optional<std::string> font;

    bool operator==(const TextSpan&) const = default;
};

struct StyledText {
    std::string text;
    std::vector<TextSpan> spans;  // outer spans before the spans they contain
};

// Reads the markup subset text fields accept: <b>, <i>, <u>, <br/>, <p> and
// <font color="#RRGGBB" size="N" face="Name">, with XML entities (a bare
// <br> and &nbsp; are taken as in HTML). Anything
// else (unknown tags or attributes, malformed XML, bad values) is rejected.
class TextMarkup {
public:
    static std::optional<StyledText> parse(const std::string& markup);
};

}  // namespace runtime
