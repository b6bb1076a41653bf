/*
 * Sorts an image's fixed-size square tiles into empty, opaque and mixed, then answers which of
 * them a given area touches. The constructor reads the pixels once and keeps just one kind per
 * tile, so later queries never go back to the image. An empty image leaves the table empty, and
 * queries then return no runs.
 */
#include "runtime/render/TileCoverage.h"

#include "runtime/render/Offscreen.h"

#include <algorithm>

namespace runtime {

TileCoverage::TileCoverage(const Offscreen& image) : area_(image.area()) {
    if (image.empty()) return;
    // Rounded up so a partial tile at the edge counts: a width of 70 gives 3 columns, the last 6
    // pixels wide.
    columns_ = (area_.width() + kTile - 1) / kTile;
    rows_ = (area_.height() + kTile - 1) / kTile;
    // Per tile: all the pixels' words or-ed (zero: nothing) and and-ed (alpha 0xFF: all opaque).
    std::vector<uint32_t> anyBits(size_t(columns_) * rows_, 0), allBits(size_t(columns_) * rows_, ~0u);
    ImagePixels pixels(image.surface());
    for (int y = 0; y < pixels.height(); ++y) {
        const uint32_t* row = pixels.row(y);
        const size_t tileRow = size_t(y / kTile) * columns_;
        for (int c = 0; c < columns_; ++c) {
            const int x0 = c * kTile, x1 = std::min(x0 + kTile, pixels.width());
            uint32_t any = 0, all = ~0u;
            for (int x = x0; x < x1; ++x) {
                any |= row[x];
                all &= row[x];
            }
            anyBits[tileRow + c] |= any;
            allBits[tileRow + c] &= all;
        }
    }
    kinds_.resize(anyBits.size());
    for (size_t i = 0; i < kinds_.size(); ++i) {
        kinds_[i] = anyBits[i] == 0 ? Kind::Empty : (allBits[i] >> 24) == 0xFF ? Kind::Opaque : Kind::Mixed;
    }
}

TileCoverage::Runs TileCoverage::runs(const PixelRect& within) const {
    Runs out;
    const PixelRect area = within.intersected(area_);
    if (area.empty() || kinds_.empty()) return out;
    // x1 is exclusive, hence the -1: with the image at 10 and an area from 40 to 74, the columns
    // are 0 and 1, not 2.
    const int c0 = (area.x0 - area_.x0) / kTile, c1 = (area.x1 - 1 - area_.x0) / kTile;
    const int r0 = (area.y0 - area_.y0) / kTile, r1 = (area.y1 - 1 - area_.y0) / kTile;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1;) {
            const Kind kind = kindAt(c, r);
            int end = c + 1;
            while (end <= c1 && kindAt(end, r) == kind) ++end;
            if (kind != Kind::Empty) {
                // Runs cover whole tiles, so they may reach outside the requested area.
                PixelRect run{area_.x0 + c * kTile, area_.y0 + r * kTile, area_.x0 + end * kTile,
                              area_.y0 + (r + 1) * kTile};
                (kind == Kind::Opaque ? out.opaque : out.mixed).push_back(run.intersected(area_));
            }
            c = end;
        }
    }
    return out;
}

}  // namespace runtime
