#include "utils/math/SuperMath.h"

#include <cmath>
#include <limits>

#include "runtime/core/Context.h"
#include "runtime/core/Trace.h"
#include "utils/math/NumberConversion.h"

namespace utils {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double draw() { return runtime::Context::current().random().next(); }

// Adds `delta` to a 32-bit integer with wrap-around.
int32_t wrappingAdd(int32_t value, int32_t delta) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta));
}

struct BezierWeights {
    double p1, c1, c2, p2;
};

BezierWeights bezierWeights(double t) {
    double u = 1 - t;
    return {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
}

}  // namespace

std::vector<double> SuperMath::sinLookUp;
std::vector<double> SuperMath::cosLookUp;
std::vector<double> SuperMath::tanLookUp;
double SuperMath::accuracy_ = kNaN;
bool SuperMath::initialised_ = false;
double SuperMath::performanceInt_ = 0;

double SuperMath::performance() {
    if (!initialised_) initialise();
    return performanceInt_;
}

void SuperMath::initialise(double accuracy) {
    accuracy_ = accuracy;
    sinLookUp.clear();
    cosLookUp.clear();
    tanLookUp.clear();
    auto& clock = runtime::Context::current().clock();
    int64_t start = clock.nowMs();
    // An infinite accuracy would never finish filling the tables.
    double steps = std::isfinite(accuracy) ? 360 * accuracy : -1;
    for (double i = 0; i <= steps; ++i) sinLookUp.push_back(sin(i / accuracy));
    for (double i = 0; i <= steps; ++i) cosLookUp.push_back(cos(i / accuracy));
    for (double i = 0; i <= steps; ++i) tanLookUp.push_back(tan(i / accuracy));
    double elapsed = static_cast<double>(clock.nowMs() - start);
    performanceInt_ = roundHalfUp(elapsed / 3.6 / accuracy);
    initialised_ = true;
}

double SuperMath::cos(double degrees) { return std::cos(degreesToRadians(degrees)); }
double SuperMath::sin(double degrees) { return std::sin(degreesToRadians(degrees)); }
double SuperMath::tan(double degrees) { return std::tan(degreesToRadians(degrees)); }
double SuperMath::atan(double s) { return radiansToDegrees(std::atan(s)); }
double SuperMath::atan2(double y, double x) { return radiansToDegrees(std::atan2(y, x)); }
double SuperMath::acos(double s) { return radiansToDegrees(std::acos(s)); }

double SuperMath::normaliseAngle(double angle) {
    double r = std::fmod(angle, 360);
    return r < 0 ? r + 360 : r;
}

double SuperMath::getBezierPoint(double p1, double p2, double c1, double c2, double t) {
    BezierWeights w = bezierWeights(t);
    return p1 * w.p1 + c1 * w.c1 + c2 * w.c2 + p2 * w.p2;
}

Vector2D SuperMath::getBezierPoint(const Vector2D& p1, const Vector2D& p2, const Vector2D& c1,
                                   const Vector2D& c2, double t) {
    return Vector2D(getBezierPoint(p1.x, p2.x, c1.x, c2.x, t), getBezierPoint(p1.y, p2.y, c1.y, c2.y, t));
}

Vector3D SuperMath::getBezierPoint(const Vector3D& p1, const Vector3D& p2, const Vector3D& c1,
                                   const Vector3D& c2, double t) {
    return Vector3D(getBezierPoint(p1.x, p2.x, c1.x, c2.x, t), getBezierPoint(p1.y, p2.y, c1.y, c2.y, t),
                    getBezierPoint(p1.z, p2.z, c1.z, c2.z, t));
}

void SuperMath::warnBezierKind() {
    runtime::Trace::write("WARNING - getBezierPoint needs Vector2D or Vector3D");
}

double SuperMath::random(double min) { return draw() * min; }

double SuperMath::random(double min, double max) {
    if (std::isnan(max)) return random(min);
    return draw() * (max - min) + min;
}

double SuperMath::randomNormal(double lowerlimit, double upperlimit) {
    // Bounded, unlike a plain rejection loop: crossed limits, or limits a
    // normal sample hardly ever reaches, would otherwise never return.
    if (lowerlimit > upperlimit) return kNaN;
    for (int i = 0; i < RANDOM_NORMAL_MAX_DRAWS; ++i) {
        double u1 = draw();
        double u2 = draw();
        double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * 3.141592653589793 * u2);
        if (!(z < lowerlimit || z > upperlimit)) return z;
    }
    return kNaN;
}

double SuperMath::log(double base, double n) { return std::log(n) / std::log(base); }

double SuperMath::clamp(double value, double min, double max) {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}

int32_t SuperMath::floor(double num) {
    return num > 0 ? toInt32(num) : wrappingAdd(toInt32(num), -1);
}

int32_t SuperMath::ceil(double num) {
    return num > 0 ? wrappingAdd(toInt32(num), 1) : toInt32(num);
}

double SuperMath::calcRatio(double value, double min1, double max1, double min2, double max2) {
    double ratio = value / (max1 - min1);
    if (ratio < 0) ratio = 0;
    if (ratio > 1) ratio = 1;
    return (max2 - min2) * ratio + min2;
}

}  // namespace utils
