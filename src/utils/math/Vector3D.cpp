#include "utils/math/Vector3D.h"

#include <cmath>

#include "runtime/core/Trace.h"
#include "utils/math/NumberConversion.h"
#include "utils/math/SuperMath.h"

namespace utils {

std::string Vector3D::toString() const {
    return "[x:" + formatThreeDecimals(x) + ", y:" + formatThreeDecimals(y) + ", z:" + formatThreeDecimals(z) + "]";
}

double Vector3D::getMagnitude() const { return std::sqrt(x * x + y * y + z * z); }

void Vector3D::normalise() {
    double length = getMagnitude();
    set(x / length, y / length, z / length);
}

void Vector3D::reportBadMultiply() {
    runtime::Trace::write("ERROR - multiply method sent neither number or vector");
}

void Vector3D::cross(const Vector3D& v) {
    set(y * v.z - z * v.y, -x * v.z + z * v.x, x * v.y - y * v.x);
}

Vector3D Vector3D::crossNew(const Vector3D& v) const {
    Vector3D copy = getClone();
    copy.cross(v);
    return copy;
}

bool Vector3D::isCloseTo(const Vector3D& v, double distance) const {
    double dx = x - v.x, dy = y - v.y, dz = z - v.z;
    return equals(v) || dx * dx + dy * dy + dz * dz < distance * distance;
}

bool Vector3D::isMagLessThan(double distance) const { return x * x + y * y + z * z < distance * distance; }
bool Vector3D::isMagGreaterThan(double distance) const { return x * x + y * y + z * z > distance * distance; }

double Vector3D::angle() const {
    double degrees = SuperMath::atan(y / x);
    return x < 0 ? degrees + 180 : degrees;
}

double Vector3D::angleBetween(const Vector3D& v) const {
    double d = std::fmod(angle() - v.angle(), 360);
    if (d > 180) return d - 360;
    if (d < -180) return d + 360;
    return d;
}

Vector3D Vector3D::projNew(const Vector3D& v) const {
    double scale = dot(v) / v.dot(v);
    return Vector3D(x * scale, y * scale, z * scale);
}

void Vector3D::rotateX(double angle) {
    double c = SuperMath::cos(angle), s = SuperMath::sin(angle);
    set(x, y * c - z * s, y * s + z * c);
}

void Vector3D::rotateY(double angle) {
    double c = SuperMath::cos(angle), s = SuperMath::sin(angle);
    set(x * c + z * s, y, -x * s + z * c);
}

void Vector3D::rotateZ(double angle) {
    double c = SuperMath::cos(angle), s = SuperMath::sin(angle);
    set(x * c - y * s, x * s + y * c, z);
}

void Vector3D::rotateXAroundPoint(const Vector3D& originPoint, double angle) {
    double c = SuperMath::cos(angle), s = SuperMath::sin(angle);
    Vector3D d = subtractNew(originPoint);
    set(d.x, d.y * c + d.z * s, -d.y * s + d.z * c);
    plus(originPoint);
}

void Vector3D::rotateYAroundPoint(const Vector3D& originPoint, double angle) {
    double c = SuperMath::cos(angle), s = SuperMath::sin(angle);
    Vector3D d = subtractNew(originPoint);
    set(d.x * c + d.z * s, d.y, -d.x * s + d.z * c);
    plus(originPoint);
}

void Vector3D::rotateZAroundPoint(const Vector3D& originPoint, double angle) {
    double c = SuperMath::cos(angle), s = SuperMath::sin(angle);
    Vector3D d = subtractNew(originPoint);
    set(d.x * c - d.y * s, d.x * s + d.y * c, d.z);
    plus(originPoint);
}

void Vector3D::normaliseAngles() {
    set(SuperMath::normaliseAngle(x), SuperMath::normaliseAngle(y), SuperMath::normaliseAngle(z));
}

void Vector3D::set(double newX, double newY, double newZ) {
    x = newX;
    y = newY;
    z = newZ;
}

}  // namespace utils
