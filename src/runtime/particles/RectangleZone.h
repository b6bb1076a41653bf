#pragma once

#include "runtime/particles/Zone.h"

namespace runtime::particles {

// An axis-aligned rectangle given by its edges; they may change at any time
// (a kill zone whose bottom follows the scene).
class RectangleZone final : public Zone {
public:
    RectangleZone(double left, double top, double right, double bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom) {}

    Point randomPoint(IRandom& random) const override;
    bool contains(double x, double y) const override {
        return x >= left_ && x <= right_ && y >= top_ && y <= bottom_;
    }

    double left() const { return left_; }
    double top() const { return top_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }
    void setLeft(double v) { left_ = v; }
    void setTop(double v) { top_ = v; }
    void setRight(double v) { right_ = v; }
    void setBottom(double v) { bottom_ = v; }

private:
    double left_, top_, right_, bottom_;
};

}  // namespace runtime::particles
