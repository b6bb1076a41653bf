#include "utils/math/Vector2D.h"

#include <cmath>

#include "runtime/core/Trace.h"
#include "utils/math/NumberConversion.h"
#include "utils/math/SuperMath.h"

namespace utils {

Vector2D::Vector2D(double x, double y)
    : x(x), y(y), getClone([](const Vector2D& v) { return v.clone(); }) {}

std::string Vector2D::toString() const {
    std::string text = "[";
    text.append(formatThreeDecimals(x)).append(", ").append(formatThreeDecimals(y)).append("]");
    return text;
}

void Vector2D::copyTo(Vector2D& v) const { v.reset(x, y); }
void Vector2D::copyFrom(const Vector2D& v) { reset(v.x, v.y); }

double Vector2D::getMagnitude() const { return std::sqrt(x * x + y * y); }

Vector2D& Vector2D::normalise() {
    double length = getMagnitude();
    x /= length;
    y /= length;
    return *this;
}

runtime::Point Vector2D::getClosestPointOnLine(const runtime::Point& vectorposition,
                                               const runtime::Point& targetpoint) const {
    double m1 = y / x;
    double m2 = x / -y;
    double c1 = vectorposition.y - m1 * vectorposition.x;
    double c2 = targetpoint.y - m2 * targetpoint.x;
    double px = (c2 - c1) / (m1 - m2);
    return {px, m1 * px + c1};
}

void Vector2D::reverse() { reset(-x, -y); }

void Vector2D::plusEq(const Vector2D& v) { reset(x + v.x, y + v.y); }
void Vector2D::minusEq(const Vector2D& v) { reset(x - v.x, y - v.y); }
Vector2D Vector2D::plusNew(const Vector2D& v) const { return Vector2D(x + v.x, y + v.y); }
Vector2D Vector2D::subtractNew(const Vector2D& v) const { return Vector2D(x - v.x, y - v.y); }

void Vector2D::multiply(const Vector2D& v) { reset(x * v.x, y * v.y); }
void Vector2D::multiplyScalar(double n) { reset(x * n, y * n); }

void Vector2D::reportBadMultiply() {
    runtime::Trace::write("ERROR - multiply method sent neither number or vector");
}

void Vector2D::divideEq(const Vector2D& v) { reset(x / v.x, y / v.y); }
void Vector2D::divideEq(double n) { reset(x / n, y / n); }

double Vector2D::angle() const { return SuperMath::atan2(y, x); }

double Vector2D::angleBetween(const Vector2D& v) const {
    double d = std::fmod(angle() - v.angle(), 360);
    if (d > 180) return d - 360;
    if (d < -180) return d + 360;
    return d;
}

void Vector2D::rotate(double angle) {
    double c = SuperMath::cos(angle);
    double s = SuperMath::sin(angle);
    reset(x * c - y * s, x * s + y * c);
}

void Vector2D::rotateAroundPoint(const Vector2D& point, double angle) {
    minusEq(point);
    rotate(angle);
    plusEq(point);
}

void Vector2D::reset(double newX, double newY) {
    x = newX;
    y = newY;
}

bool Vector2D::isCloseTo(const Vector2D& v, double distance) const {
    double dx = x - v.x, dy = y - v.y;
    return equals(v) || dx * dx + dy * dy < distance * distance;
}

bool Vector2D::isMagLessThan(double distance) const { return x * x + y * y < distance * distance; }
bool Vector2D::isMagGreaterThan(double distance) const { return x * x + y * y > distance * distance; }

Vector2D Vector2D::projectOnto(const Vector2D& v) const {
    double scale = dot(v) / (v.x * v.x + v.y * v.y);
    return Vector2D(v.x * scale, v.y * scale);
}

void Vector2D::convertToNormal() { reset(-y, x); }

}  // namespace utils
