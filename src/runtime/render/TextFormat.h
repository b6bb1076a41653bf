#pragma once

#include <cstdint>
#include <string>

namespace runtime {

enum class TextAlign { Left, Center, Right, Justify };

// Character and paragraph format of a text layout. Sizes are in pixels;
// leading is extra space between lines, in pixels.
struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 12;
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace runtime
