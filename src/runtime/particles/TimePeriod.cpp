/*
 * Turns elapsed time into a total due and releases what that total exceeds the number already
 * made; each start clears both for a new period.
 */
#include "runtime/particles/TimePeriod.h"

#include <cmath>

namespace runtime::particles {

TimePeriod::TimePeriod(int count, double periodSeconds, Ease ease)
    : count_(count), period_(periodSeconds), ease_(std::move(ease)) {}

int TimePeriod::startEmitter() {
    elapsed_ = 0;
    made_ = 0;
    done_ = false;
    stopped_ = false;
    return 0;
}

int TimePeriod::updateEmitter(double seconds) {
    if (done_ || stopped_) return 0;
    elapsed_ += seconds;
    int due = count_;
    if (elapsed_ < period_) {
        due = static_cast<int>(std::lround(count_ * ease_(elapsed_ / period_)));
    } else {
        done_ = true;
    }
    // An ease may dip: with 6 made and 4 due, nothing is released and made_ stays 6.
    const int now = due > made_ ? due - made_ : 0;
    made_ += now;
    return now;
}

}  // namespace runtime::particles
