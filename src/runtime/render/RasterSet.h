#pragma once

#include "runtime/render/RasterCache.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace runtime {

// Rasters of one unchanged drawing under several device matrices, for a
// drawing that moves other than by whole pixels, such as one bobbing or
// pulsing in a loop: each device matrix comes back every round, and the
// raster drawn under it shows it again. Each raster follows RasterCache's
// rule (it serves its own matrix moved by whole pixels), so what it shows is
// what drawing afresh shows.
//
// A matrix not seen before is drawn whole into a new raster and copied
// from it, which costs a little more than drawing directly; the least
// recently drawn raster makes room at the limit. A set that has drawn as
// many rasters as it keeps with none of them showing again (a one-shot or
// physics-driven motion) stops doing that: it draws directly, and draws a
// raster only for a matrix it has seen before among the last ones, until a
// raster shows again.
class RasterSet {
public:
    // The rasters one set keeps at most.
    static constexpr size_t kMaxRasters = 64;
    // Drawings covering fewer device pixels are drawn directly.
    static constexpr long kMinPixels = 128 * 128;

    // As RasterCache::draw; `frame` is the number of the frame drawn, which
    // the set keeps as each raster's last use.
    RasterCache::Outcome draw(Painter& painter, const Matrix& matrix, const RasterCache::Bounds& bounds,
                              const RasterCache::Paint& paint, const std::optional<PixelRect>& limit,
                              uint64_t frame);
    // Drops every raster, when the drawing changes.
    void clear();

    size_t rasters() const { return kept_.size(); }
    size_t bytes() const;
    // The frame its least recently drawn raster was last drawn in (0 without rasters).
    uint64_t oldestUse() const;
    // Drops the least recently drawn raster; answers the memory it held.
    size_t dropOldest();

    // How many rasters it drew anew, and how many draws showed a raster drawn before.
    uint64_t renders() const { return renders_; }
    uint64_t served() const { return served_; }
    // Whether a matrix not seen before is drawn into a raster.
    bool trusting() const { return trusting_; }

private:
    struct Kept {
        RasterCache raster;
        uint64_t lastUsed = 0;
    };

    RasterCache::Outcome drawKept(Kept& kept, Painter& painter, const Matrix& matrix,
                                  const RasterCache::Bounds& bounds, const RasterCache::Paint& paint,
                                  const std::optional<PixelRect>& limit, uint64_t frame);
    static bool small(const Matrix& device, const Rectangle& bounds);
    Kept& room();
    bool seenBefore(const Matrix& device);
    void dropEmpty();

    std::vector<Kept> kept_;
    std::vector<Matrix> seen_;  // the last matrices drawn directly, oldest overwritten first
    size_t nextSeen_ = 0;
    size_t unserved_ = 0;  // rasters drawn since one last showed again
    bool trusting_ = true;
    uint64_t renders_ = 0;
    uint64_t served_ = 0;
};

}  // namespace runtime
