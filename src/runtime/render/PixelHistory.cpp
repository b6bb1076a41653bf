/*
 * Answers which parts of a bitmap changed by comparing it with a stored copy. changes() either
 * reuses its last answer, takes a new copy, or has compare() mark the differing tiles, which
 * runsOf() joins into rectangles. Each comparison also moves the copy forward, so the pixels and
 * the revision stored with them must be updated together.
 */
#include "runtime/render/PixelHistory.h"

#include <cairo.h>

#include "runtime/render/BitmapData.h"

#include <algorithm>
#include <cstring>

namespace runtime {

namespace {

const uint32_t* row(const BitmapData& bitmap, int y) {
    const unsigned char* data = cairo_image_surface_get_data(bitmap.surface());
    // The stride is in bytes and may exceed the width of a row, so the offset is added before the
    // cast.
    return reinterpret_cast<const uint32_t*>(data + long(y) * cairo_image_surface_get_stride(bitmap.surface()));
}

// Changed tiles, row by row, as rectangles: each run of changed tiles in a
// row, joined with the run just above it when both span the same columns.
std::vector<Rectangle> runsOf(const std::vector<bool>& changed, int columns, int rows, int width, int height) {
    const int tile = PixelHistory::kTile;
    std::vector<Rectangle> out;
    std::vector<size_t> above;  // indices into `out` of the previous row's runs
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<size_t> here;
        for (int tx = 0; tx < columns;) {
            if (!changed[size_t(ty) * columns + tx]) {
                ++tx;
                continue;
            }
            int start = tx;
            while (tx < columns && changed[size_t(ty) * columns + tx]) ++tx;
            double x = start * tile, y = ty * tile;
            // Edge tiles are trimmed to the bitmap: at a width of 40, a run in the third column
            // covers 32 to 40, not 32 to 48.
            Rectangle run{x, y, std::min<double>(tx * tile, width) - x, std::min<double>(y + tile, height) - y};
            auto same = std::find_if(above.begin(), above.end(), [&](size_t i) {
                return out[i].x == run.x && out[i].width == run.width;
            });
            if (same != above.end()) {
                // The run above grows downwards and keeps its index, so the next row can extend it
                // again. Indices stay valid when `out` reallocates.
                out[*same].height = run.bottom() - out[*same].y;
                here.push_back(*same);
            } else {
                here.push_back(out.size());
                out.push_back(run);
            }
        }
        above = std::move(here);
    }
    return out;
}

}  // namespace

std::optional<std::vector<Rectangle>> PixelHistory::changes(const BitmapData& bitmap, uint64_t from) {
    if (bitmap.disposed() || long(bitmap.width()) * bitmap.height() > kMaxPixels) return std::nullopt;
    cairo_surface_flush(bitmap.surface());
    // A bitmap not seen before gets an empty copy here, which then fails the checks below and is
    // filled by take().
    Copy& copy = copies_[&bitmap];
    const bool sameSize = copy.width == bitmap.width() && copy.height == bitmap.height();
    const uint64_t now = bitmap.revision();
    // Serves a second view asking the same question. After a comparison from 5 to 7 the copy is at
    // 7, so a repeated request from 5 can only be met by the stored answer.
    if (sameSize && copy.revision == now && copy.comparedFrom == from) return copy.changed;
    // The copy does not show the pixels at `from`, so nothing can be said now; the new copy lets a
    // later request from this revision be answered.
    if (!sameSize || copy.revision != from) {
        take(bitmap, copy);
        return std::nullopt;
    }
    copy.changed = compare(bitmap, copy);
    copy.comparedFrom = from;
    copy.revision = now;
    return copy.changed;
}

void PixelHistory::hide(const BitmapData* bitmap) {
    auto found = shown_.find(bitmap);
    // An unknown bitmap is ignored. At the last hide the copy must go as well, since the maps are
    // keyed by address and another bitmap could later have the same one.
    if (found == shown_.end() || --found->second > 0) return;
    shown_.erase(found);
    copies_.erase(bitmap);
}

void PixelHistory::take(const BitmapData& bitmap, Copy& copy) {
    copy.width = bitmap.width();
    copy.height = bitmap.height();
    copy.revision = bitmap.revision();
    copy.comparedFrom = 0;
    copy.changed.clear();
    copy.pixels.resize(size_t(copy.width) * copy.height);
    for (int y = 0; y < copy.height; ++y)
        std::memcpy(&copy.pixels[size_t(y) * copy.width], row(bitmap, y), size_t(copy.width) * sizeof(uint32_t));
}

// Compares the bitmap with the copy and brings the copy up to date.
std::vector<Rectangle> PixelHistory::compare(const BitmapData& bitmap, Copy& copy) {
    // Rounds up so that a partial tile at the right or bottom edge counts: a width of 40 gives 3
    // columns.
    const int columns = (copy.width + kTile - 1) / kTile, rows = (copy.height + kTile - 1) / kTile;
    std::vector<bool> changed(size_t(columns) * rows, false);
    for (int y = 0; y < copy.height; ++y) {
        const uint32_t* now = row(bitmap, y);
        uint32_t* before = &copy.pixels[size_t(y) * copy.width];
        if (std::memcmp(now, before, size_t(copy.width) * sizeof(uint32_t)) == 0) continue;
        for (int tx = 0; tx < columns; ++tx) {
            const int x = tx * kTile, n = std::min(kTile, copy.width - x);
            if (std::memcmp(now + x, before + x, size_t(n) * sizeof(uint32_t)) != 0)
                changed[size_t(y / kTile) * columns + tx] = true;
        }
        // Overwrites the old row only after its tiles have been compared.
        std::memcpy(before, now, size_t(copy.width) * sizeof(uint32_t));
    }
    return runsOf(changed, columns, rows, copy.width, copy.height);
}

}  // namespace runtime
