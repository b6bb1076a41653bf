/*
 * Keeps two points at a set distance by moving them along the line between them.
 */
#include "app/view/bungee_vine/bungee_manager/verlet/VerletPoint.h"

#include <cmath>

namespace app {

VerletStick::VerletStick(VerletPoint& a, VerletPoint& b, double length)
    : a_(a), b_(b), length_(length == -1 ? std::hypot(b.x() - a.x(), b.y() - a.y()) : length) {}

void VerletStick::update() {
    double dx = b_.x() - a_.x(), dy = b_.y() - a_.y();
    double dist = std::hypot(dx, dy);
    if (dist < MIN_DISTANCE) return;
    // With length 3 and distance 5, k is -0.2, so each end moves 1 inward.
    double k = (length_ - dist) / dist / 2;
    a_.setX(a_.x() - dx * k);
    a_.setY(a_.y() - dy * k);
    b_.setX(b_.x() + dx * k);
    b_.setY(b_.y() + dy * k);
}

}  // namespace app
