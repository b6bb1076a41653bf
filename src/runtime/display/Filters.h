#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace runtime {

// Filter values of a display object. A list is a plain value: reading a
// display object's filters gives a copy, setting them replaces the list.
// Angles are in degrees, colours 0xRRGGBB, blur sizes in pixels, quality is
// the number of blur passes.

struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;
    uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
    bool operator==(const DropShadowFilter&) const = default;
};

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
    bool operator==(const BlurFilter&) const = default;
};

enum class BevelType { Inner, Outer, Full };

struct BevelFilter {
    double distance = 4;
    double angle = 45;
    uint32_t highlightColor = 0xFFFFFF;
    double highlightAlpha = 1;
    uint32_t shadowColor = 0x000000;
    double shadowAlpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    BevelType type = BevelType::Inner;
    bool knockout = false;
    bool operator==(const BevelFilter&) const = default;
};

using Filter = std::variant<GlowFilter, DropShadowFilter, BlurFilter, BevelFilter>;
using FilterList = std::vector<Filter>;

}  // namespace runtime
