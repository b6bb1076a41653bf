/*
 * Provides the value types for 2D placement and colour: points, rectangles, affine matrices and
 * colour transforms. Operations return new values and leave their operands unchanged. Matrix maps
 * points and rectangles, and both it and ColorTransform chain with concat, where the object called
 * on applies first. Default values are neutral: zero points and rectangles, and identity
 * transforms.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace runtime {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double k) const { return {x * k, y * k}; }
    double length() const { return std::hypot(x, y); }
};

// An axis-aligned rectangle; width and height may be zero (empty).
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rectangle&) const = default;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        // Right and bottom edges are excluded, so of two rectangles spanning x 0..10 and 10..20
        // only the second holds x = 10.
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle united(const Rectangle& o) const {
        // With both empty, the result is `o`, position included.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that only touch do not intersect: x spans 0..10 and 10..20 give l = r = 10,
        // and the result is the empty rectangle at the origin.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
};

// A 2x3 affine matrix mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const Matrix&) const = default;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians) {
        double cs = std::cos(radians), sn = std::sin(radians);
        // A quarter turn takes (1, 0) to (0, 1), up to rounding.
        return {cs, sn, -sn, cs, 0, 0};
    }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and distances rather than positions.
    Point applyVector(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    // This matrix followed by `then` (apply this first).
    Matrix concat(const Matrix& then) const {
        // Order matters: scaling(2, 2).concat(translation(5, 0)) takes x = 1 to 7, while the
        // reverse order takes it to 12.
        return {a * then.a + b * then.c,       a * then.b + b * then.d,
                c * then.a + d * then.c,       c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
    }
    double determinant() const { return a * d - b * c; }
    // The inverse; a singular matrix inverts to the zero matrix.
    Matrix inverted() const {
        double det = determinant();
        // Only an exact zero counts as singular; this avoids dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        // For scale (2, 4) and translation (6, 8), det is 8 and the inverse has scale (0.5, 0.25)
        // and translation (-3, -2).
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // Bounds of `r` after this matrix.
    Rectangle transformRect(const Rectangle& r) const {
        // All four corners are mapped because rotation or a negative scale can make any of them
        // the outermost: scaling(-1, 1) turns x 0..10 into left -10, width 10.
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
        for (const auto& q : p) {
            l = std::min(l, q.x), t = std::min(t, q.y), rt = std::max(rt, q.x), bt = std::max(bt, q.y);
        }
        return {l, t, rt - l, bt - t};
    }
};

// Per-channel multipliers and offsets applied to unpremultiplied colour:
// out = clamp(in * multiplier + offset), offsets in 0..255 units.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool operator==(const ColorTransform&) const = default;
    bool isIdentity() const { return *this == ColorTransform{}; }

    // A transform that paints everything in `rgb` (0xRRGGBB), keeping alpha.
    static ColorTransform tint(uint32_t rgb) {
        ColorTransform t;
        // Zero multipliers drop the source colour and the offsets replace it, while alpha keeps
        // multiplier 1. 0xFF8000 gives offsets 255, 128 and 0.
        t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
        t.redOffset = (rgb >> 16) & 0xFF;
        t.greenOffset = (rgb >> 8) & 0xFF;
        t.blueOffset = rgb & 0xFF;
        return t;
    }
    // This transform followed by `then`.
    ColorTransform concat(const ColorTransform& then) const {
        ColorTransform r;
        r.redMultiplier = redMultiplier * then.redMultiplier;
        r.greenMultiplier = greenMultiplier * then.greenMultiplier;
        r.blueMultiplier = blueMultiplier * then.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * then.alphaMultiplier;
        // The first offset is scaled by the second multiplier: 0.5 with offset 100, then 0.5 with
        // offset 10, gives 0.25 with offset 60. Nothing is clamped in between, so the result can
        // differ from applying both in turn when a middle value leaves 0..255.
        r.redOffset = redOffset * then.redMultiplier + then.redOffset;
        r.greenOffset = greenOffset * then.greenMultiplier + then.greenOffset;
        r.blueOffset = blueOffset * then.blueMultiplier + then.blueOffset;
        r.alphaOffset = alphaOffset * then.alphaMultiplier + then.alphaOffset;
        return r;
    }
};

}  // namespace runtime
