#include "runtime/render/RasterSet.h"

#include "runtime/render/CairoMatrix.h"
#include "runtime/render/Painter.h"

#include <algorithm>

namespace runtime {

RasterCache::Outcome RasterSet::draw(Painter& painter, const Matrix& matrix, const RasterCache::Bounds& bounds,
                                     const RasterCache::Paint& paint, const std::optional<PixelRect>& limit,
                                     uint64_t frame) {
    const Matrix device = matrix.concat(painter.currentMatrix());
    if (!CairoMatrix::drawable(device)) return {};
    const auto held = std::ranges::find_if(kept_, [&](const Kept& kept) { return kept.raster.holds(device); });
    if (held != kept_.end()) {
        const RasterCache::Outcome outcome = drawKept(*held, painter, matrix, bounds, paint, limit, frame);
        dropEmpty();  // one that had to be drawn directly
        return outcome;
    }
    const Rectangle measured = bounds();
    if (small(device, measured) || (!trusting_ && !seenBefore(device))) {
        paint(painter, matrix);
        return {true, true};
    }
    const RasterCache::Outcome outcome =
        drawKept(room(), painter, matrix, [&] { return measured; }, paint, limit, frame);
    dropEmpty();  // one that found nothing to show, or had to be drawn directly
    return outcome;
}

RasterCache::Outcome RasterSet::drawKept(Kept& kept, Painter& painter, const Matrix& matrix,
                                         const RasterCache::Bounds& bounds, const RasterCache::Paint& paint,
                                         const std::optional<PixelRect>& limit, uint64_t frame) {
    const bool held = kept.raster.cached();
    const uint64_t renders = kept.raster.renders();
    const RasterCache::Outcome outcome = kept.raster.draw(painter, matrix, bounds, paint, limit);
    kept.lastUsed = frame;
    if (kept.raster.renders() != renders) {
        ++renders_;
        if (++unserved_ >= kMaxRasters) trusting_ = false;
    } else if (held && kept.raster.cached() && outcome.shown) {
        ++served_;
        unserved_ = 0;
        trusting_ = true;
        seen_.clear();
        nextSeen_ = 0;
    }
    return outcome;
}

// A drawing this small costs about as much to draw as to copy.
bool RasterSet::small(const Matrix& device, const Rectangle& bounds) {
    const Rectangle area = device.transformRect(bounds);
    return area.width * area.height < double(kMinPixels);
}

// A new raster, or the least recently drawn one emptied for reuse.
RasterSet::Kept& RasterSet::room() {
    if (kept_.size() < kMaxRasters) return kept_.emplace_back();
    Kept& oldest = *std::ranges::min_element(kept_, {}, &Kept::lastUsed);
    oldest.raster.invalidate();
    return oldest;
}

// Remembers the matrix among the last ones drawn directly.
bool RasterSet::seenBefore(const Matrix& device) {
    const bool seen = std::ranges::any_of(
        seen_, [&](const Matrix& m) { return RasterCache::wholePixelsApart(m, device); });
    if (seen) return true;
    if (seen_.size() < kMaxRasters) {
        seen_.push_back(device);
    } else {
        seen_[nextSeen_] = device;
        nextSeen_ = (nextSeen_ + 1) % kMaxRasters;
    }
    return false;
}

void RasterSet::dropEmpty() {
    std::erase_if(kept_, [](const Kept& kept) { return !kept.raster.cached(); });
}

void RasterSet::clear() { kept_.clear(); }

size_t RasterSet::bytes() const {
    size_t total = 0;
    for (const auto& kept : kept_) total += kept.raster.bytes();
    return total;
}

uint64_t RasterSet::oldestUse() const {
    if (kept_.empty()) return 0;
    return std::ranges::min_element(kept_, {}, &Kept::lastUsed)->lastUsed;
}

size_t RasterSet::dropOldest() {
    if (kept_.empty()) return 0;
    const auto oldest = std::ranges::min_element(kept_, {}, &Kept::lastUsed);
    const size_t freed = oldest->raster.bytes();
    kept_.erase(oldest);
    return freed;
}

}  // namespace runtime
