#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/assets/AssetIssue.h"
#include "runtime/display/Graphics.h"
#include "runtime/geom/Geometry.h"

namespace runtime {

struct GradientStop {
    double offset = 0;  // 0..1 along the gradient
    uint32_t color = 0;
    double alpha = 1;
};

struct GradientData {
    enum class Type { Linear, Radial };
    Type type = Type::Linear;
    double angle = 0;  // degrees, linear only: 0 runs left to right, 90 top to bottom
    std::vector<GradientStop> stops;
};

struct FillData {
    uint32_t color = 0;
    double alpha = 1;
    std::optional<GradientData> gradient = {};
};

struct StrokeData {
    double width = 1;
    uint32_t color = 0;
    double alpha = 1;
};

// One drawn figure of a shape or a bitmap, with its own fill and stroke.
struct PrimitiveData {
    struct Rect {
        double x, y, width, height;
    };
    struct RoundRect {
        double x, y, width, height, cornerWidth, cornerHeight;
    };
    struct Circle {
        double x, y, radius;
    };
    struct Ellipse {
        double x, y, width, height;
    };
    struct Polygon {
        std::vector<Point> points;  // closed back to the first
    };
    // Path commands in the drawing's own space.
    using PathCommand = std::variant<Graphics::MoveTo, Graphics::LineTo, Graphics::CurveTo, Graphics::CubicCurveTo>;
    struct Path {
        std::vector<PathCommand> commands;
    };
    using Figure = std::variant<Rect, RoundRect, Circle, Ellipse, Polygon, Path>;

    Figure figure;
    std::optional<FillData> fill = {};
    std::optional<StrokeData> stroke = {};
    SourceRef source = {};
};

using DrawingData = std::vector<PrimitiveData>;

}  // namespace runtime
