#pragma once

namespace utils {

// A sine value stepped along a counter that wraps at 360. The frequency is in
// degrees of the sine per unit of the counter; the phase is in radians.
class SineOscillator {
public:
    static constexpr double PIOVERONEEIGHTY = 0.017453292519943295;

    SineOscillator(double amp, double freq, double pse);

    static double getValueForTWithVars(double t, double amp = 0, double freq = 0, double pse = 0);

    // Advances the counter (remainder by 360, sign of the dividend), then
    // gives the value at the new counter.
    double step(double inc = 1);
    double getValueForT(double t) const;

    double amplitude() const { return amplitude_; }
    void setAmplitude(double v) { amplitude_ = v; }
    double frequency() const { return frequency_; }
    void setFrequency(double v) { frequency_ = v; }
    double phase() const { return phase_; }
    void setPhase(double v) { phase_ = v; }
    double stepCtr() const { return stepCtr_; }
    void setStepCtr(double v) { stepCtr_ = v; }

private:
    double amplitude_ = 0;
    double frequency_ = 1;
    double phase_ = 0;
    double stepCtr_ = 0;
};

}  // namespace utils
