#pragma once

#include <string>
#include <type_traits>

namespace utils {

// A vector of space. Zero lengths and divisors give components that are
// infinite or not a number; nothing is reported.
class Vector3D {
public:
    double x;
    double y;
    double z;

    Vector3D(double x, double y, double z) : x(x), y(y), z(z) {}

    // "[x:.., y:.., z:..]", each component rounded to three decimals.
    std::string toString() const;
    Vector3D getClone() const { return Vector3D(x, y, z); }
    void copyTo(Vector3D& v) const { v.set(x, y, z); }
    void copyFrom(const Vector3D& v) { set(v.x, v.y, v.z); }

    double getMagnitude() const;
    void normalise();
    void reverse() { set(-x, -y, -z); }

    void plus(const Vector3D& v) { set(x + v.x, y + v.y, z + v.z); }
    void subtract(const Vector3D& v) { set(x - v.x, y - v.y, z - v.z); }
    Vector3D plusNew(const Vector3D& v) const { return Vector3D(x + v.x, y + v.y, z + v.z); }
    Vector3D subtractNew(const Vector3D& v) const { return Vector3D(x - v.x, y - v.y, z - v.z); }

    void multiply(const Vector3D& v) { set(x * v.x, y * v.y, z * v.z); }
    void multiply(double n) { set(x * n, y * n, z * n); }
    // Anything but a vector or a number: an error on the trace, no change.
    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, const Vector3D&>)
    void multiply(const T&) {
        reportBadMultiply();
    }
    template <class T>
    Vector3D multiplyNew(const T& value) const {
        Vector3D copy = getClone();
        copy.multiply(value);
        return copy;
    }

    void divide(const Vector3D& v) { set(x / v.x, y / v.y, z / v.z); }
    void divide(double n) { set(x / n, y / n, z / n); }
    // Anything but a vector or a number changes nothing.
    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, const Vector3D&>)
    void divide(const T&) {}
    template <class T>
    Vector3D divideNew(const T& value) const {
        Vector3D copy = getClone();
        copy.divide(value);
        return copy;
    }

    // In place: this becomes this x v.
    void cross(const Vector3D& v);
    Vector3D crossNew(const Vector3D& v) const;
    double dot(const Vector3D& v) const { return x * v.x + y * v.y + z * v.z; }
    bool equals(const Vector3D& v) const { return x == v.x && y == v.y && z == v.z; }
    bool isCloseTo(const Vector3D& v, double distance) const;
    bool isMagLessThan(double distance) const;
    bool isMagGreaterThan(double distance) const;

    // Degrees of (x, y): atan(y / x), plus 180 for negative x; [-90, 270).
    double angle() const;
    double angleBetween(const Vector3D& v) const;
    // Kept for callers that rely on it: scales this vector, not v.
    Vector3D projNew(const Vector3D& v) const;

    void rotateX(double angle);
    void rotateY(double angle);
    void rotateZ(double angle);
    // Kept for callers that rely on it: turns the opposite way from rotateX.
    void rotateXAroundPoint(const Vector3D& originPoint, double angle);
    void rotateYAroundPoint(const Vector3D& originPoint, double angle);
    void rotateZAroundPoint(const Vector3D& originPoint, double angle);
    // Each component into [0, 360).
    void normaliseAngles();
    void set(double newX, double newY, double newZ);

private:
    static void reportBadMultiply();
};

}  // namespace utils
