#pragma once

namespace app {

// A point mass whose velocity is the step from its previous position. A
// fixed point ignores writes to its position and velocity.
class VerletPoint {
public:
    VerletPoint(double x, double y, bool fixed = false) : x_(x), y_(y), oldX_(x), oldY_(y), fixed(fixed) {}

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x) {
        if (!fixed) x_ = x;
    }
    void setY(double y) {
        if (!fixed) y_ = y;
    }
    double vx() const { return x_ - oldX_; }
    double vy() const { return y_ - oldY_; }
    void setVx(double v) {
        if (!fixed) oldX_ = x_ - v;
    }
    void setVy(double v) {
        if (!fixed) oldY_ = y_ - v;
    }
    // Position and previous position: the point rests there.
    void setPosition(double x, double y) {
        x_ = oldX_ = x;
        y_ = oldY_ = y;
    }
    // One step without damping.
    void update() {
        double nextX = x_ + vx(), nextY = y_ + vy();
        oldX_ = x_, oldY_ = y_;
        x_ = nextX, y_ = nextY;
    }

private:
    double x_, y_, oldX_, oldY_;

public:
    bool fixed;
};

// Holds two points at a rest length; each relaxation moves both halfway
// (a fixed end stays put).
class VerletStick {
public:
    // A length of -1 takes the points' distance now.
    VerletStick(VerletPoint& a, VerletPoint& b, double length = -1);

    // Points closer than this have no direction and are left as they are.
    static constexpr double MIN_DISTANCE = 1e-9;

    void update();
    double length() const { return length_; }

private:
    VerletPoint& a_;
    VerletPoint& b_;
    double length_;
};

}  // namespace app
