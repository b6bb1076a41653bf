#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "runtime/core/Context.h"
#include "runtime/tween/TweenerScope.h"

namespace tweentest {

// A target with the accessors of a display object.
class Box {
public:
    virtual ~Box() = default;
    double x() const { return x_; }
    void setX(double v) { x_ = v; }
    double y() const { return y_; }
    void setY(double v) { y_ = v; }
    double alpha() const { return alpha_; }
    void setAlpha(double v) { alpha_ = v; }
    double scaleX() const { return scaleX_; }
    void setScaleX(double v) { scaleX_ = v; }
    double scaleY() const { return scaleY_; }
    void setScaleY(double v) { scaleY_ = v; }
    double rotation() const { return rotation_; }
    void setRotation(double v) { rotation_ = v; }

private:
    double x_ = 0, y_ = 0, alpha_ = 1, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
};

// A manual clock and a fresh engine; at(ms) moves the clock and steps once.
class TweenTest : public ::testing::Test {
protected:
    void at(int64_t ms) {
        context.clock().set(ms);
        tweens.step();
    }

    runtime::ManualContext context;
    runtime::TweenerScope scope;
    runtime::Tweener& tweens = scope.tweener();
    std::shared_ptr<Box> box = std::make_shared<Box>();
};

}  // namespace tweentest
