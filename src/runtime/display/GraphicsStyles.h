#pragma once

#include <cstdint>
#include <vector>

#include "runtime/geom/Geometry.h"

namespace runtime {

// How stroke ends and corners are drawn.
enum class LineCaps { None, Round, Square };
enum class LineJoints { Round, Bevel, Miter };

// Gradient fills: along a line or outwards from a centre, and what lies
// beyond the gradient's ends.
enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };

// A gradient along the box from (-819.2, -819.2) to (819.2, 819.2) that
// `matrix` maps into the drawing's space: left to right when linear,
// outwards from the centre when radial. Colours 0xRRGGBB, alphas 0..1,
// ratios 0..255 (none: spread evenly).
struct GradientFill {
    GradientType type = GradientType::Linear;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    Matrix matrix;
    SpreadMethod spread = SpreadMethod::Pad;
    double focalPointRatio = 0;  // radial only: -1..1 along the horizontal radius
    bool operator==(const GradientFill&) const = default;
};

}  // namespace runtime
