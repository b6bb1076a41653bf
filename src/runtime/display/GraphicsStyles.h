#pragma once

namespace runtime {

// How stroke ends and corners are drawn.
enum class LineCaps { None, Round, Square };
enum class LineJoints { Round, Bevel, Miter };

// Gradient fills: along a line or outwards from a centre, and what lies
// beyond the gradient's ends.
enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };

}  // namespace runtime
