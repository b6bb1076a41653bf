#pragma once

#include <cstdint>
#include <vector>

#include "runtime/render/ImagePixels.h"

namespace runtime {

class Offscreen;

// Which tiles of an image hold no visible pixel, which only opaque ones and
// which some of both, so that painting it can leave out the empty tiles and
// copy the opaque ones (over an opaque source pixel, painting it and
// copying it give the same pixel).
class TileCoverage {
public:
    static constexpr int kTile = 32;

    enum class Kind : uint8_t { Empty, Opaque, Mixed };

    TileCoverage() = default;
    // Reads the image's pixels.
    explicit TileCoverage(const Offscreen& image);

    bool empty() const { return kinds_.empty(); }
    Kind kindAt(int column, int row) const { return kinds_[size_t(row) * columns_ + column]; }

    // The tiles of each kind that reach into `within` (the image's device
    // pixels), as runs of neighbouring tiles in a row, cut to the image.
    struct Runs {
        std::vector<PixelRect> opaque;
        std::vector<PixelRect> mixed;
    };
    Runs runs(const PixelRect& within) const;

private:
    PixelRect area_;
    int columns_ = 0, rows_ = 0;
    std::vector<Kind> kinds_;
};

}  // namespace runtime
