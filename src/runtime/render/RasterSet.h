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
// Drawing a raster whole and copying it costs more than drawing directly
// (from a quarter more to twice as much, for fresh memory and the copy), so
// a matrix is drawn into a raster at first sight only where it is likely to
// come back: while a drawing said to loop has not yet drawn as many rasters
// as a set keeps, and while its rasters have shown again four times for
// each one drawn. Otherwise a matrix is drawn into a raster when it is seen
// a third time among the last ones, and directly before. The least recently
// drawn raster makes room at the limit.
class RasterSet {
public:
    // The rasters one set keeps at most.
    static constexpr size_t kMaxRasters = 64;
    // Drawings covering fewer device pixels are drawn directly.
    static constexpr long kMinPixels = 64 * 64;

    // Whether the drawing, under device matrix `device`, is to be drawn
    // from a raster in this frame; `looping`: its placement is expected to
    // come back. Asked once a frame, before draw(); `bounds` as for
    // RasterCache::draw.
    bool takes(const Matrix& device, bool looping, const RasterCache::Bounds& bounds);
    // Draws it from the raster for its matrix, drawn anew if need be, as
    // RasterCache::draw does; `frame` is the number of the frame drawn,
    // which the set keeps as the raster's last use.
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

private:
    struct Kept {
        RasterCache raster;
        uint64_t lastUsed = 0;
    };

    RasterCache::Outcome drawKept(Kept& kept, Painter& painter, const Matrix& matrix,
                                  const RasterCache::Bounds& bounds, const RasterCache::Paint& paint,
                                  const std::optional<PixelRect>& limit, uint64_t frame);
    std::vector<Kept>::iterator heldFor(const Matrix& device);
    bool drawsAtFirstSight(bool looping) const;
    static bool small(const Matrix& device, const Rectangle& bounds);
    Kept& room();
    bool seenBefore(const Matrix& device);
    void dropEmpty();

    struct Sighting {
        Matrix matrix;
        int times = 0;
    };
    static constexpr int kSightings = 3;
    static constexpr uint64_t kServedPerRender = 4;

    std::vector<Kept> kept_;
    std::vector<Sighting> seen_;  // the last matrices drawn directly, oldest overwritten first
    size_t nextSeen_ = 0;
    Rectangle measured_;  // the bounds takes() measured for a new raster
    uint64_t renders_ = 0;
    uint64_t served_ = 0;
};

}  // namespace runtime
