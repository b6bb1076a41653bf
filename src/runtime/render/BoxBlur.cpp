/*
 * Blurs a plane of bytes with running sums, so the cost per pixel does not grow with the radius.
 * Each pass of blur() runs blurLine over the rows and then blurColumns over the whole plane,
 * swapping plane and scratch after each step so the newest result is in plane.
 */
#include "runtime/render/BoxBlur.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// Division by the window as a multiplication: (sum * reciprocal) >> 32 equals
// round(sum / window) for the sums a byte plane can reach.
struct Divider {
    // The added 1 makes up for the truncated quotient. For a window of 5, a sum of 13 plus half
    // gives 15, which must yield 3; without the 1 it would come out as 2.
    uint64_t reciprocal;
    uint32_t half;
    explicit Divider(int window) : reciprocal((uint64_t(1) << 32) / window + 1), half(window / 2) {}
    uint8_t operator()(int sum) const { return static_cast<uint8_t>(((sum + half) * reciprocal) >> 32); }
};

// The negated test also sends NaN to 0. An amount of 5.9 gives radius 2, and the cap at 255 gives
// at most 127.
int radiusFor(double amount) {
    if (!(amount >= 2)) return 0;
    return static_cast<int>(std::min(amount, 255.0)) / 2;
}

}  // namespace

BoxBlur::BoxBlur(double blurX, double blurY, int quality)
    : radiusX_(radiusFor(blurX)), radiusY_(radiusFor(blurY)), passes_(std::clamp(quality, 0, 15)) {}

void BoxBlur::blurLine(const uint8_t* in, uint8_t* out, int count, int radius) {
    const Divider divide(2 * radius + 1);
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i) sum += in[i];
    for (int i = 0; i < count; ++i) {
        int entering = i + radius;
        int leaving = i - radius - 1;
        if (entering < count) sum += in[entering];
        if (leaving >= 0) sum -= in[leaving];
        out[i] = divide(sum);
    }
}

void BoxBlur::blurColumns(const uint8_t* in, uint8_t* out, int width, int height, int radius) {
    // Walks rows, keeping one running sum per column, so memory is read in order.
    const Divider divide(2 * radius + 1);
    std::vector<int> sums(width, 0);
    auto row = [&](int y) { return in + static_cast<long>(y) * width; };
    for (int y = 0; y < std::min(radius, height); ++y) {
        for (int x = 0; x < width; ++x) sums[x] += row(y)[x];
    }
    for (int y = 0; y < height; ++y) {
        int entering = y + radius, leaving = y - radius - 1;
        if (entering < height) {
            for (int x = 0; x < width; ++x) sums[x] += row(entering)[x];
        }
        if (leaving >= 0) {
            for (int x = 0; x < width; ++x) sums[x] -= row(leaving)[x];
        }
        uint8_t* target = out + static_cast<long>(y) * width;
        for (int x = 0; x < width; ++x) target[x] = divide(sums[x]);
    }
}

void BoxBlur::blur(std::vector<uint8_t>& plane, int width, int height) const {
    if (identity() || width <= 0 || height <= 0) return;
    std::vector<uint8_t> scratch(plane.size());
    for (int pass = 0; pass < passes_; ++pass) {
        if (radiusX_ > 0) {
            for (int y = 0; y < height; ++y) {
                const long offset = static_cast<long>(y) * width;
                blurLine(plane.data() + offset, scratch.data() + offset, width, radiusX_);
            }
            plane.swap(scratch);
        }
        if (radiusY_ > 0) {
            blurColumns(plane.data(), scratch.data(), width, height, radiusY_);
            plane.swap(scratch);
        }
    }
}

}  // namespace runtime
