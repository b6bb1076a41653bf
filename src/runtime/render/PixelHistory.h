#pragma once

#include "runtime/geom/Geometry.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace runtime {

class BitmapData;

// Finds where a bitmap's pixels changed when its writer did not say (a
// markChanged() without an area, as from a wholesale repaint). It keeps a
// copy of each such bitmap as last seen and compares the new pixels with it
// in tiles, so a repaint that changed only a stroke's worth of pixels
// answers just those tiles.
//
// A copy is taken the first time a bitmap is asked about and is kept while
// something shows the bitmap; revisions are unique stamps, so a copy is
// only ever compared with the revision it was taken at.
class PixelHistory {
public:
    // Square tiles of this many pixels on a side are compared.
    static constexpr int kTile = 16;
    // Bitmaps above this many pixels are not kept.
    static constexpr long kMaxPixels = 1024L * 1024L;

    // The areas, in the bitmap's pixels, that differ between its pixels at
    // revision `from` and now; none when not known (no copy at `from`).
    std::optional<std::vector<Rectangle>> changes(const BitmapData& bitmap, uint64_t from);
    // One more, or one fewer, of the places that show the bitmap; its copy
    // goes when the last place goes.
    void show(const BitmapData* bitmap) { ++shown_[bitmap]; }
    void hide(const BitmapData* bitmap);

private:
    struct Copy {
        int width = 0, height = 0;
        uint64_t revision = 0;  // the revision `pixels` hold
        std::vector<uint32_t> pixels;
        // The last comparison, from this revision to `revision`, for other views of the bitmap.
        uint64_t comparedFrom = 0;
        std::vector<Rectangle> changed;
    };

    static std::vector<Rectangle> compare(const BitmapData& bitmap, Copy& copy);
    static void take(const BitmapData& bitmap, Copy& copy);

    std::unordered_map<const BitmapData*, Copy> copies_;
    std::unordered_map<const BitmapData*, int> shown_;
};

}  // namespace runtime
