#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "runtime/geom/Geometry.h"

namespace utils {

// A vector of the plane. Zero lengths and divisors give components that are
// infinite or not a number; nothing is reported.
class Vector2D {
public:
    using CloneFunction = std::function<Vector2D(const Vector2D&)>;

    double x = 0;
    double y = 0;
    // Makes the copies that multiplyNew and divideNew work on; replaceable.
    CloneFunction getClone;

    explicit Vector2D(double x = 0, double y = 0);

    // "[x, y]", each component rounded to three decimals.
    std::string toString() const;
    Vector2D clone() const { return Vector2D(x, y); }
    void copyTo(Vector2D& v) const;
    void copyFrom(const Vector2D& v);

    double getMagnitude() const;
    Vector2D& normalise();
    // Kept for callers that rely on it: slope-based, not a number for any
    // direction along an axis.
    runtime::Point getClosestPointOnLine(const runtime::Point& vectorposition,
                                         const runtime::Point& targetpoint) const;
    void reverse();

    void plusEq(const Vector2D& v);
    void minusEq(const Vector2D& v);
    Vector2D plusNew(const Vector2D& v) const;
    Vector2D subtractNew(const Vector2D& v) const;

    void multiply(const Vector2D& v);
    void multiply(double n) { multiplyScalar(n); }
    // Anything but a vector or a number: an error on the trace, no change.
    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, const Vector2D&>)
    void multiply(const T&) {
        reportBadMultiply();
    }
    void multiplyScalar(double n);
    template <class T>
    Vector2D multiplyNew(const T& value) const {
        Vector2D copy = makeCopy();
        copy.multiply(value);
        return copy;
    }

    void divideEq(const Vector2D& v);
    void divideEq(double n);
    // Anything but a vector or a number changes nothing.
    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, const Vector2D&>)
    void divideEq(const T&) {}
    template <class T>
    Vector2D divideNew(const T& value) const {
        Vector2D copy = makeCopy();
        copy.divideEq(value);
        return copy;
    }

    double cross(const Vector2D& v) const { return x * v.y - y * v.x; }
    double dot(const Vector2D& v) const { return x * v.x + y * v.y; }
    // Degrees, above -180 and up to 180.
    double angle() const;
    // Degrees from -180 to 180.
    double angleBetween(const Vector2D& v) const;
    void rotate(double angle);
    void rotateAroundPoint(const Vector2D& point, double angle);
    void reset(double x, double y);

    bool isCloseTo(const Vector2D& v, double distance) const;
    bool isMagLessThan(double distance) const;
    bool isMagGreaterThan(double distance) const;
    Vector2D projectOnto(const Vector2D& v) const;
    void convertToNormal();
    Vector2D getNormal() const { return Vector2D(-y, x); }
    bool equals(const Vector2D& v) const { return x == v.x && y == v.y; }

private:
    Vector2D makeCopy() const { return getClone ? getClone(*this) : clone(); }
    static void reportBadMultiply();
};

}  // namespace utils
