#pragma once

#include <cstdint>
#include <variant>
#include <vector>

// Parameters of the filters the renderer applies to an offscreen layer.
// Distances and blur amounts are in pixels of the target surface, angles in
// degrees, colours 0xRRGGBB, alphas and strengths as multipliers. Quality is
// the number of box-blur passes (1 low, 2 medium, 3 high).
namespace runtime {

struct BlurFilterParams {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
};

struct GlowFilterParams {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
};

struct DropShadowFilterParams {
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
};

enum class BevelType { Inner, Outer, Full };

struct BevelFilterParams {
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
};

using FilterParams =
    std::variant<BlurFilterParams, GlowFilterParams, DropShadowFilterParams, BevelFilterParams>;
using FilterList = std::vector<FilterParams>;

}  // namespace runtime
