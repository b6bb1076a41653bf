#include "runtime/render/RasterSet.h"

#include "runtime/render/CairoMatrix.h"
#include "runtime/render/Painter.h"

#include <algorithm>

namespace runtime {

bool RasterSet::takes(const Matrix& device, bool looping, const RasterCache::Bounds& bounds) {
    if (!CairoMatrix::drawable(device)) return false;
    if (heldFor(device) != kept_.end()) return true;
    if (!drawsAtFirstSight(looping) && !seenBefore(device)) return false;
    measured_ = bounds();
    return !small(device, measured_);
}

RasterCache::Outcome RasterSet::draw(Painter& painter, const Matrix& matrix, const RasterCache::Bounds& bounds,
                                     const RasterCache::Paint& paint, const std::optional<PixelRect>& limit,
                                     uint64_t frame) {
    const Matrix device = matrix.concat(painter.currentMatrix());
    const auto held = heldFor(device);
    const RasterCache::Outcome outcome =
        held != kept_.end() ? drawKept(*held, painter, matrix, bounds, paint, limit, frame)
                            : drawKept(room(), painter, matrix, [this] { return measured_; }, paint, limit, frame);
    dropEmpty();  // one that found nothing to show, or had to be drawn directly
    return outcome;
}

std::vector<RasterSet::Kept>::iterator RasterSet::heldFor(const Matrix& device) {
    return std::ranges::find_if(kept_, [&](const Kept& kept) { return kept.raster.holds(device); });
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
    } else if (held && kept.raster.cached() && outcome.shown) {
        ++served_;
        seen_.clear();
        nextSeen_ = 0;
    }
    return outcome;
}

// On trial while a looping drawing has not filled a set yet, and then while
// its rasters have shown again several times for each one drawn.
bool RasterSet::drawsAtFirstSight(bool looping) const {
    if (looping && renders_ < kMaxRasters) return true;
    return served_ > 0 && served_ >= kServedPerRender * renders_;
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

// Counts the matrix's sightings among the last matrices drawn directly.
// A matrix seen only twice is often a coincidence (a tween passing a value
// it had before, or turning back); one seen a third time is coming round.
bool RasterSet::seenBefore(const Matrix& device) {
    const auto seen = std::ranges::find_if(
        seen_, [&](const Sighting& s) { return RasterCache::wholePixelsApart(s.matrix, device); });
    if (seen != seen_.end()) return ++seen->times >= kSightings;
    if (seen_.size() < kMaxRasters) {
        seen_.push_back({device, 1});
    } else {
        seen_[nextSeen_] = {device, 1};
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
