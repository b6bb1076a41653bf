#pragma once

#include <functional>

namespace runtime {

// An ease maps the progress of a tween (0 at its start, 1 at its end) to the
// share of the change applied at that moment. Eases may leave [0, 1] in
// between (back, elastic) but give 0 at 0 and 1 at 1.
using Ease = std::function<double(double progress)>;

// An ease in the classic form: time, start value, change, duration.
using PennerEase = std::function<double(double t, double b, double c, double d)>;

// The Penner family of eases as pure functions of the progress.
class Easing {
public:
    static constexpr double kBackOvershoot = 1.70158;
    // Elastic amplitude is a share of the change (below 1 counts as 1);
    // the period is a share of the duration.
    static constexpr double kElasticAmplitude = 1.0;
    static constexpr double kElasticPeriod = 0.3;
    static constexpr double kElasticInOutPeriod = 0.45;

    static double linear(double p);

    static double quadIn(double p);
    static double quadOut(double p);
    static double quadInOut(double p);
    static double cubicIn(double p);
    static double cubicOut(double p);
    static double cubicInOut(double p);
    static double quartIn(double p);
    static double quartOut(double p);
    static double quartInOut(double p);
    static double quintIn(double p);
    static double quintOut(double p);
    static double quintInOut(double p);

    static double sineIn(double p);
    static double sineOut(double p);
    static double sineInOut(double p);
    static double expoIn(double p);
    static double expoOut(double p);
    static double expoInOut(double p);
    static double circIn(double p);
    static double circOut(double p);
    static double circInOut(double p);

    static double backIn(double p);
    static double backOut(double p);
    static double backInOut(double p);
    static double backInWith(double p, double overshoot);
    static double backOutWith(double p, double overshoot);
    static double backInOutWith(double p, double overshoot);

    static double elasticIn(double p);
    static double elasticOut(double p);
    static double elasticInOut(double p);
    static double elasticInWith(double p, double amplitude, double period);
    static double elasticOutWith(double p, double amplitude, double period);
    static double elasticInOutWith(double p, double amplitude, double period);

    static double bounceIn(double p);
    static double bounceOut(double p);
    static double bounceInOut(double p);

    // Eases with their parameters bound, for tween options.
    static Ease makeBackIn(double overshoot);
    static Ease makeBackOut(double overshoot);
    static Ease makeBackInOut(double overshoot);
    static Ease makeElasticIn(double amplitude, double period);
    static Ease makeElasticOut(double amplitude, double period);
    static Ease makeElasticInOut(double amplitude, double period);

    // Wraps a (t, b, c, d) function as an ease: it is asked for t = progress
    // over a unit duration, from 0 with a change of 1.
    static Ease fromPenner(PennerEase ease);
};

}  // namespace runtime
