#pragma once

#include <cstdint>
#include <vector>

namespace runtime {

// A separable box blur repeated `quality` times, which approaches a Gaussian.
// A blur amount b averages over a box of 2 * floor(b / 2) + 1 pixels; amounts
// below 2 leave that direction alone. Pixels beyond the plane count as zero.
class BoxBlur {
public:
    BoxBlur(double blurX, double blurY, int quality);

    // How far the blur spreads beyond the source, per side.
    int marginX() const { return radiusX_ * passes_; }
    int marginY() const { return radiusY_ * passes_; }
    bool identity() const { return passes_ == 0 || (radiusX_ == 0 && radiusY_ == 0); }

    // Blurs one channel stored row by row.
    void blur(std::vector<uint8_t>& plane, int width, int height) const;

private:
    static void blurLine(const uint8_t* in, uint8_t* out, int count, int radius);
    static void blurColumns(const uint8_t* in, uint8_t* out, int width, int height, int radius);

    int radiusX_;
    int radiusY_;
    int passes_;
};

}  // namespace runtime
