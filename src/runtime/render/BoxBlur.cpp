#include "runtime/render/BoxBlur.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

int radiusFor(double amount) {
    if (!(amount >= 2)) return 0;
    return static_cast<int>(std::min(amount, 255.0)) / 2;
}

}  // namespace

BoxBlur::BoxBlur(double blurX, double blurY, int quality)
    : radiusX_(radiusFor(blurX)), radiusY_(radiusFor(blurY)), passes_(std::clamp(quality, 0, 15)) {}

void BoxBlur::blurLine(const uint8_t* in, uint8_t* out, int count, int step, int radius) {
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i) sum += in[i * step];
    for (int i = 0; i < count; ++i) {
        int entering = i + radius;
        int leaving = i - radius - 1;
        if (entering < count) sum += in[entering * step];
        if (leaving >= 0) sum -= in[leaving * step];
        out[i * step] = static_cast<uint8_t>((sum + window / 2) / window);
    }
}

void BoxBlur::blur(std::vector<uint8_t>& plane, int width, int height) const {
    if (identity() || width <= 0 || height <= 0) return;
    std::vector<uint8_t> scratch(plane.size());
    for (int pass = 0; pass < passes_; ++pass) {
        if (radiusX_ > 0) {
            for (int y = 0; y < height; ++y) {
                const long offset = static_cast<long>(y) * width;
                blurLine(plane.data() + offset, scratch.data() + offset, width, 1, radiusX_);
            }
            plane.swap(scratch);
        }
        if (radiusY_ > 0) {
            for (int x = 0; x < width; ++x)
                blurLine(plane.data() + x, scratch.data() + x, height, width, radiusY_);
            plane.swap(scratch);
        }
    }
}

}  // namespace runtime
