#include "utils/math/SineOscillator.h"

#include <cmath>

namespace utils {

SineOscillator::SineOscillator(double amp, double freq, double pse)
    : amplitude_(amp), frequency_(freq), phase_(pse) {}

double SineOscillator::getValueForTWithVars(double t, double amp, double freq, double pse) {
    return amp * std::sin(t * freq * PIOVERONEEIGHTY + pse);
}

double SineOscillator::step(double inc) {
    stepCtr_ = std::fmod(stepCtr_ + inc, 360);
    return getValueForT(stepCtr_);
}

double SineOscillator::getValueForT(double t) const {
    return getValueForTWithVars(t, amplitude_, frequency_, phase_);
}

}  // namespace utils
