#pragma once

#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/render/PixelDifference.h"

namespace rendertest {

// A filled rectangle.
inline std::shared_ptr<runtime::Shape> rect(double x, double y, double w, double h, uint32_t colour,
                                            double alpha = 1) {
    auto shape = std::make_shared<runtime::Shape>();
    shape->graphics().beginFill(colour, alpha);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

using runtime::channelDistance;
using runtime::largestDifference;

// Two colours within one step of each other on every channel.
#define EXPECT_COLOUR_NEAR(actual, expected) \
    EXPECT_LE(rendertest::channelDistance(actual, expected), 1) << std::hex << (actual) << " vs " << (expected)

}  // namespace rendertest
