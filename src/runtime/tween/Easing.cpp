/*
 * Computes each ease directly from the progress, without state. The power, circular, back and
 * bounce in-out forms are joined from a half-size "in" for the first half and a half-size "out"
 * for the second, meeting at 0.5. The plain back and elastic eases call their With variants with
 * the default constants, and the make functions bind other parameters into an Ease.
 */
#include "runtime/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime {

namespace {

constexpr double kPi = std::numbers::pi;

double powerIn(double p, int power) { return std::pow(p, power); }

// The "in" curve turned round: 1 - (1 - p)^power. An even power loses the sign of p - 1, so it is
// put back here: p 0.5 gives 1 - 0.25 = 0.75 for power 2 and 1 - 0.125 = 0.875 for power 3.
double powerOut(double p, int power) {
    const double sign = power % 2 == 0 ? -1.0 : 1.0;
    return 1.0 + sign * std::pow(p - 1.0, power);
}

double powerInOut(double p, int power) {
    if (p < 0.5) return 0.5 * powerIn(2.0 * p, power);
    return 0.5 + 0.5 * powerOut(2.0 * p - 1.0, power);
}

// The phase shift that starts the oscillation at its rest value.
double elasticShift(double& amplitude, double period) {
    // The arcsine below needs an amplitude of at least 1. It is raised through the reference so
    // that the caller's wave uses the same value, and asin(1) makes the shift a quarter period.
    if (amplitude < 1.0) {
        amplitude = 1.0;
        return period / 4.0;
    }
    return period / (2.0 * kPi) * std::asin(1.0 / amplitude);
}

// The decaying oscillation of the elastic eases, for q from -1 (far from the
// settled end) to 0.
double elasticWave(double q, double amplitude, double period, double shift) {
    // At q 0 the sine is -1 / amplitude, so the wave is -1 there whatever the amplitude; the
    // callers rely on this to arrive at 1 or to join at 0.5.
    return amplitude * std::pow(2.0, 10.0 * q) * std::sin((q - shift) * 2.0 * kPi / period);
}

}  // namespace

double Easing::linear(double p) { return p; }

double Easing::quadIn(double p) { return powerIn(p, 2); }
double Easing::quadOut(double p) { return powerOut(p, 2); }
double Easing::quadInOut(double p) { return powerInOut(p, 2); }
double Easing::cubicIn(double p) { return powerIn(p, 3); }
double Easing::cubicOut(double p) { return powerOut(p, 3); }
double Easing::cubicInOut(double p) { return powerInOut(p, 3); }
double Easing::quartIn(double p) { return powerIn(p, 4); }
double Easing::quartOut(double p) { return powerOut(p, 4); }
double Easing::quartInOut(double p) { return powerInOut(p, 4); }
double Easing::quintIn(double p) { return powerIn(p, 5); }
double Easing::quintOut(double p) { return powerOut(p, 5); }
double Easing::quintInOut(double p) { return powerInOut(p, 5); }

double Easing::sineIn(double p) { return 1.0 - std::cos(p * kPi / 2.0); }
double Easing::sineOut(double p) { return std::sin(p * kPi / 2.0); }
double Easing::sineInOut(double p) { return 0.5 * (1.0 - std::cos(p * kPi)); }

// The power alone would give 2^-10, about 0.001, at the start, so 0 is returned explicitly.
double Easing::expoIn(double p) { return p == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (p - 1.0)); }
double Easing::expoOut(double p) { return p == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * p); }
double Easing::expoInOut(double p) {
    if (p == 0.0 || p == 1.0) return p;
    if (p < 0.5) return 0.5 * std::pow(2.0, 20.0 * p - 10.0);
    return 1.0 - 0.5 * std::pow(2.0, 10.0 - 20.0 * p);
}

// The root is real only for p from -1 to 1; beyond that the result is NaN.
double Easing::circIn(double p) { return 1.0 - std::sqrt(1.0 - p * p); }
double Easing::circOut(double p) { return std::sqrt(1.0 - (p - 1.0) * (p - 1.0)); }
double Easing::circInOut(double p) {
    if (p < 0.5) return 0.5 * circIn(2.0 * p);
    return 0.5 + 0.5 * circOut(2.0 * p - 1.0);
}

double Easing::backIn(double p) { return backInWith(p, kBackOvershoot); }
double Easing::backOut(double p) { return backOutWith(p, kBackOvershoot); }
double Easing::backInOut(double p) { return backInOutWith(p, kBackOvershoot); }

// Negative until p reaches s / (s + 1): with s 1.70158, p 0.5 gives about -0.088.
double Easing::backInWith(double p, double s) { return p * p * ((s + 1.0) * p - s); }
double Easing::backOutWith(double p, double s) {
    const double q = p - 1.0;
    return q * q * ((s + 1.0) * q + s) + 1.0;
}
double Easing::backInOutWith(double p, double s) {
    // Both halves use the same enlarged overshoot.
    s *= 1.525;
    if (p < 0.5) return 0.5 * backInWith(2.0 * p, s);
    return 0.5 + 0.5 * backOutWith(2.0 * p - 1.0, s);
}

double Easing::elasticIn(double p) { return elasticInWith(p, kElasticAmplitude, kElasticPeriod); }
double Easing::elasticOut(double p) { return elasticOutWith(p, kElasticAmplitude, kElasticPeriod); }
double Easing::elasticInOut(double p) {
    return elasticInOutWith(p, kElasticAmplitude, kElasticInOutPeriod);
}

double Easing::elasticInWith(double p, double amplitude, double period) {
    // The wave is not exactly 0 at the start, so both ends are returned as they are.
    if (p == 0.0 || p == 1.0) return p;
    const double shift = elasticShift(amplitude, period);
    return -elasticWave(p - 1.0, amplitude, period, shift);
}

double Easing::elasticOutWith(double p, double amplitude, double period) {
    if (p == 0.0 || p == 1.0) return p;
    const double shift = elasticShift(amplitude, period);
    return 1.0 + amplitude * std::pow(2.0, -10.0 * p) * std::sin((p - shift) * 2.0 * kPi / period);
}

double Easing::elasticInOutWith(double p, double amplitude, double period) {
    if (p == 0.0 || p == 1.0) return p;
    const double shift = elasticShift(amplitude, period);
    const double q = 2.0 * p - 1.0;
    // As q nears 0 this half comes to -0.5 * -1 = 0.5, where the second half starts with 1 - 0.5.
    if (q < 0.0) return -0.5 * elasticWave(q, amplitude, period, shift);
    return 1.0 + 0.5 * amplitude * std::pow(2.0, -10.0 * q) *
                     std::sin((q - shift) * 2.0 * kPi / period);
}

// Four parabolas of equal steepness, each shifted to its own low point. The first reaches 1 at p 1
// / 2.75; p 0.5 falls in the second and gives 0.015625 + 0.75 = 0.765625.
double Easing::bounceOut(double p) {
    constexpr double k = 7.5625;
    if (p < 1.0 / 2.75) return k * p * p;
    if (p < 2.0 / 2.75) {
        p -= 1.5 / 2.75;
        return k * p * p + 0.75;
    }
    if (p < 2.5 / 2.75) {
        p -= 2.25 / 2.75;
        return k * p * p + 0.9375;
    }
    p -= 2.625 / 2.75;
    return k * p * p + 0.984375;
}
// bounceOut run backwards and upside down: p 0.5 gives 1 - 0.765625 = 0.234375.
double Easing::bounceIn(double p) { return 1.0 - bounceOut(1.0 - p); }
double Easing::bounceInOut(double p) {
    if (p < 0.5) return 0.5 * bounceIn(2.0 * p);
    return 0.5 + 0.5 * bounceOut(2.0 * p - 1.0);
}

// The parameters are captured by value, so the ease can outlive this call.
Ease Easing::makeBackIn(double s) {
    return [s](double p) { return backInWith(p, s); };
}
Ease Easing::makeBackOut(double s) {
    return [s](double p) { return backOutWith(p, s); };
}
Ease Easing::makeBackInOut(double s) {
    return [s](double p) { return backInOutWith(p, s); };
}
Ease Easing::makeElasticIn(double a, double period) {
    return [a, period](double p) { return elasticInWith(p, a, period); };
}
Ease Easing::makeElasticOut(double a, double period) {
    return [a, period](double p) { return elasticOutWith(p, a, period); };
}
Ease Easing::makeElasticInOut(double a, double period) {
    return [a, period](double p) { return elasticInOutWith(p, a, period); };
}

Ease Easing::fromPenner(PennerEase ease) {
    // With start 0, change 1 and duration 1 the function's result is already the share of the
    // change.
    return [ease = std::move(ease)](double p) { return ease(p, 0.0, 1.0, 1.0); };
}

}  // namespace runtime
