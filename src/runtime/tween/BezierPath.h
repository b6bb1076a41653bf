#pragma once

#include <cstddef>
#include <vector>

namespace runtime {

// The path of one tweened value from its start through a list of points to
// its end, made of quadratic curve segments that share the tween's time
// evenly. With ControlPoints the points pull the curve toward them (the
// segments meet half way between two points); with Through the curve passes
// through every point and keeps its direction at each joint.
class BezierPath {
public:
    enum class Mode { ControlPoints, Through };

    BezierPath() = default;
    BezierPath(double start, const std::vector<double>& points, double end, Mode mode);

    // Progress 0 gives the start and 1 the end; progress outside [0, 1]
    // (an overshooting ease) extends the first or last segment.
    double valueAt(double progress) const;
    size_t segmentCount() const { return segments_.size(); }

private:
    struct Segment {
        double start;
        double control;
        double end;
    };

    void buildFromControls(const std::vector<double>& all);
    void buildThrough(const std::vector<double>& all);

    std::vector<Segment> segments_;
};

}  // namespace runtime
