#include "runtime/core/Random.h"

#include <stdexcept>

namespace runtime {

SeededRandom::SeededRandom(uint64_t seed) : engine_(seed) {}

double SeededRandom::next() {
    // 53 random bits scaled into [0, 1): exact, and 1.0 cannot come out
    // (std::generate_canonical may return 1.0 on some libraries).
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

ScriptedRandom::ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {
    if (values_.empty()) throw std::invalid_argument("ScriptedRandom needs at least one value");
    for (double v : values_) {
        if (!(v >= 0.0 && v < 1.0)) throw std::invalid_argument("ScriptedRandom values lie in [0, 1)");
    }
}

double ScriptedRandom::next() {
    double value = values_[index_];
    index_ = (index_ + 1) % values_.size();
    return value;
}

}  // namespace runtime
