#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace runtime {

// A source of numbers in [0, 1); never 1.0.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual double next() = 0;
};

class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(uint64_t seed = std::random_device{}());
    double next() override;

private:
    std::mt19937_64 engine_;
};

// Plays back the given values in a loop, for tests that need exact draws.
class ScriptedRandom final : public IRandom {
public:
    explicit ScriptedRandom(std::vector<double> values);
    double next() override;

private:
    std::vector<double> values_;
    size_t index_ = 0;
};

}  // namespace runtime
