#include "runtime/tween/BezierPath.h"

#include <cmath>

namespace runtime {

BezierPath::BezierPath(double start, const std::vector<double>& points, double end, Mode mode) {
    std::vector<double> all;
    all.reserve(points.size() + 2);
    all.push_back(start);
    all.insert(all.end(), points.begin(), points.end());
    all.push_back(end);
    if (all.size() == 2) {
        segments_.push_back({start, (start + end) / 2.0, end});
    } else if (mode == Mode::ControlPoints) {
        buildFromControls(all);
    } else {
        buildThrough(all);
    }
}

// Every inner point is the control of one segment; segments join at the
// midpoints between consecutive controls.
void BezierPath::buildFromControls(const std::vector<double>& all) {
    const size_t last = all.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        const double from = i == 1 ? all[0] : (all[i - 1] + all[i]) / 2.0;
        const double to = i + 1 == last ? all[last] : (all[i] + all[i + 1]) / 2.0;
        segments_.push_back({from, all[i], to});
    }
}

// One segment between each pair of points. The first control aims the curve
// at the first inner point along the chord of its neighbours; each next
// control mirrors the previous one through the joint, so the curve is smooth.
void BezierPath::buildThrough(const std::vector<double>& all) {
    double control = all[1] - (all[2] - all[0]) / 4.0;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        if (i > 0) control = 2.0 * all[i] - control;
        segments_.push_back({all[i], control, all[i + 1]});
    }
}

double BezierPath::valueAt(double progress) const {
    if (segments_.empty()) return 0.0;
    const double count = static_cast<double>(segments_.size());
    const double scaled = progress * count;
    // Written so that a NaN progress picks the first segment (and gives NaN).
    const double index = scaled >= count ? count - 1.0 : scaled > 0.0 ? std::floor(scaled) : 0.0;
    const Segment& s = segments_[static_cast<size_t>(index)];
    const double t = scaled - index;
    const double u = 1.0 - t;
    return u * u * s.start + 2.0 * u * t * s.control + t * t * s.end;
}

}  // namespace runtime
