#include "runtime/render/SubtreeCaches.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/StampLayer.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DisplayCache.h"

#include <algorithm>
#include <cstdint>

namespace runtime {

namespace {

// Drawing costs in rough units of one filled path. Showing a cache costs
// about one, and a shape drawn whole into its cache is rasterised as on a
// whole frame, where one cut by the damage clip can come out a few steps
// apart: any vector drawing is worth its cache. A bitmap drawn on its own
// already is a copy.
constexpr int kWorthCost = 1;
constexpr int kGroupCost = 3;  // an offscreen group, a gradient, a text

uint64_t nextId() {
    static uint64_t counter = 0;
    return ++counter;
}

int graphicsCost(const Graphics& graphics) {
    int cost = 0;
    for (const auto& command : graphics.commands()) {
        if (std::holds_alternative<Graphics::BeginFill>(command) ||
            std::holds_alternative<Graphics::BeginBitmapFill>(command)) {
            cost += 1;
        } else if (std::holds_alternative<Graphics::BeginGradientFill>(command)) {
            cost += kGroupCost;
        } else if (const auto* line = std::get_if<Graphics::LineStyle>(&command); line && line->thickness) {
            cost += 1;
        }
    }
    return cost;
}

int contentCost(const DisplayObject& object) {
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) return graphicsCost(shape->graphics());
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) return graphicsCost(sprite->graphics());
    if (dynamic_cast<const Bitmap*>(&object)) return 1;
    if (dynamic_cast<const TextField*>(&object)) return kGroupCost;
    if (const auto* stamps = dynamic_cast<const StampLayer*>(&object)) return int(stamps->stamps().size());
    return 0;
}

// A bitmap drawn, or filling a vector drawing, is sampled with its edge
// pixels padded: drawn into an image cut at the frame, it can come out
// otherwise near the cut than drawn on the frame.
bool samplesBitmap(const DisplayObject& object) {
    if (dynamic_cast<const Bitmap*>(&object)) return true;
    const Graphics* graphics = nullptr;
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) graphics = &shape->graphics();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) graphics = &sprite->graphics();
    if (!graphics) return false;
    return std::ranges::any_of(graphics->commands(), [](const auto& command) {
        return std::holds_alternative<Graphics::BeginBitmapFill>(command);
    });
}

struct Judge {
    SubtreeCaches::Judgement judgement;
    int cost = 0;
    bool backdropBlend = false;

    // The root's alpha, blend mode and mask apply outside its cache.
    void visit(const DisplayObject& object, bool root) {
        if (!root) {
            if (!object.visible() || object.maskOwner()) return;
            if (object.blendMode() != BlendMode::Normal && object.blendMode() != BlendMode::Layer)
                backdropBlend = true;
            if (object.alpha() != 1 || object.mask() || object.blendMode() == BlendMode::Layer) cost += kGroupCost;
        }
        if (!object.colorTransform().isIdentity()) cost += kGroupCost;
        if (!object.filters().empty()) {
            judgement.filtered = true;
            cost += kGroupCost;
        }
        if (samplesBitmap(object)) judgement.sampled = true;
        cost += contentCost(object);
        if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
            for (const auto& child : container->children()) visit(*child, false);
        }
    }
};

// Whether the clip, played round and round, shows the same children
// placed as in the round before: each of its timeline's children stays
// through the whole timeline (one that comes in later is made anew each
// round), and one set of rasters can hold a round.
bool repeatsItsRounds(const MovieClip& clip) {
    const auto& timeline = clip.timeline();
    if (!timeline || !clip.isPlaying() || timeline->totalFrames() < 2 ||
        size_t(timeline->totalFrames()) > RasterSet::kMaxRasters)
        return false;
    return std::ranges::all_of(timeline->spans(), [&](const ChildSpan& span) {
        return span.firstFrame == 1 && span.lastFrame == timeline->totalFrames();
    });
}

// The nearest clip above the object.
const MovieClip* placingClip(const DisplayObject& object) {
    for (const DisplayObject* up = object.parent(); up; up = up->parent()) {
        if (const auto* clip = dynamic_cast<const MovieClip*>(up)) return clip;
    }
    return nullptr;
}

}  // namespace

SubtreeCaches::SubtreeCaches(size_t budgetBytes, size_t movingBudgetBytes)
    : id_(nextId()), budget_(budgetBytes), movingBudget_(movingBudgetBytes) {}

SubtreeCaches::~SubtreeCaches() {
    for (const auto& weak : caches_) {
        if (auto cache = weak.lock()) forget(*cache);
    }
}

void SubtreeCaches::forget(DisplayCache& cache) const {
    if (cache.retained.keeper != id_) return;
    cache.raster.invalidate();
    cache.moving.clear();
    cache.retained = {};
}

SubtreeCaches::Judgement SubtreeCaches::judge(const DisplayObject& root) {
    Judge judge;
    judge.visit(root, true);
    const bool loneBitmap = dynamic_cast<const Bitmap*>(&root) && judge.cost == 1;
    judge.judgement.worth = !judge.backdropBlend && !loneBitmap && judge.cost >= kWorthCost;
    return judge.judgement;
}

bool SubtreeCaches::playsTimeline(const DisplayObject& root) {
    if (const auto* clip = dynamic_cast<const MovieClip*>(&root); clip && clip->isPlaying() && clip->totalFrames() > 1)
        return true;
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&root);
    if (!container) return false;
    return std::ranges::any_of(container->children(), [](const auto& child) { return playsTimeline(*child); });
}

bool SubtreeCaches::cachedAtOnce(const DisplayObject& object) const {
    if (!wholeFrame_) return false;
    const std::optional<Rectangle> drawn = tracker_->areaOf(object);
    if (!drawn) return false;
    const PixelRect area = PixelRect::enclosing(*drawn).intersected(frame_);
    const long pixels = area.empty() ? 0 : long(area.width()) * area.height();
    return pixels * 2 >= long(frame_.width()) * frame_.height() && !playsTimeline(object);
}

void SubtreeCaches::beginFrame(const DamageTracker& tracker, const PixelRect& frame, bool whole) {
    tracker_ = &tracker;
    frame_ = frame;
    wholeFrame_ = whole;
}

DisplayCache* SubtreeCaches::cacheFor(const DisplayObject& object) {
    if (!tracker_ || object.cacheAsBitmap()) return nullptr;
    const auto stability = tracker_->stability(object);
    if (!stability) return nullptr;
    auto& slot = object.renderCache();
    const uint64_t frame = tracker_->frame();
    if (slot && slot->retained.keeper == id_) {
        if (slot->retained.drawnAt != stability->content) {  // what it showed has changed
            slot->raster.invalidate();
            slot->moving.clear();
        } else if (slot->retained.placedAt != stability->placement) {
            slot->raster.invalidate();  // moved other than by whole pixels
        }
    }
    const bool contentSettled = frame - stability->content >= kSettledFrames;
    const bool placementSettled = frame - stability->placement >= kSettledFrames;
    const bool atOnce = !(contentSettled && placementSettled) && cachedAtOnce(object);
    if (!contentSettled && !atOnce) return nullptr;
    if (!slot) slot = std::make_shared<DisplayCache>();
    DisplayCache::Retained& retained = slot->retained;
    if (retained.keeper != id_ || retained.judgedAt != stability->content) {
        if (retained.keeper != id_) {
            slot->raster.invalidate();
            slot->moving.clear();
            retained = {};
            retained.keeper = id_;
            caches_.push_back(slot);
        }
        const Judgement judgement = judge(object);
        retained.worth = judgement.worth;
        retained.uncut = judgement.filtered || judgement.sampled;
        retained.judgedAt = stability->content;
    }
    if (!retained.worth) return nullptr;
    retained.drawnAt = stability->content;
    retained.placedAt = stability->placement;
    retained.placed = placementSettled || atOnce;
    retained.looping = !retained.placed && placedByStillLoop(object);
    return slot.get();
}

// Whether the object is moved by a clip playing in a loop that stands
// still on the device, so that each round puts it where the round before did.
bool SubtreeCaches::placedByStillLoop(const DisplayObject& object) const {
    const MovieClip* clip = placingClip(object);
    if (!clip || !repeatsItsRounds(*clip)) return false;
    const auto stability = tracker_->stability(*clip);
    return stability && tracker_->frame() - stability->placement >= kSettledFrames;
}

void SubtreeCaches::shown(DisplayCache& cache) const { cache.retained.lastUsed = tracker_->frame(); }

uint64_t SubtreeCaches::frame() const { return tracker_ ? tracker_->frame() : 0; }

std::optional<PixelRect> SubtreeCaches::limitFor(const DisplayCache& cache) const {
    if (cache.retained.uncut) return std::nullopt;
    return frame_;
}

size_t SubtreeCaches::bytes() const {
    size_t total = 0;
    for (const auto& weak : caches_) {
        if (auto cache = weak.lock(); cache && cache->retained.keeper == id_) total += cache->raster.bytes();
    }
    return total;
}

size_t SubtreeCaches::movingBytes() const {
    size_t total = 0;
    for (const auto& weak : caches_) {
        if (auto cache = weak.lock(); cache && cache->retained.keeper == id_) total += cache->moving.bytes();
    }
    return total;
}

void SubtreeCaches::endFrame() {
    std::vector<std::shared_ptr<DisplayCache>> live, moving;
    std::erase_if(caches_, [&](const std::weak_ptr<DisplayCache>& weak) {
        auto cache = weak.lock();
        if (!cache || cache->retained.keeper != id_) return true;
        if (cache->moving.rasters()) moving.push_back(cache);
        if (cache->raster.cached()) live.push_back(std::move(cache));
        return false;
    });
    dropMovingOverBudget(moving);
    size_t total = 0;
    for (const auto& cache : live) total += cache->raster.bytes();
    if (total <= budget_) return;
    std::sort(live.begin(), live.end(),
              [](const auto& a, const auto& b) { return a->retained.lastUsed < b->retained.lastUsed; });
    for (const auto& cache : live) {
        if (total <= budget_) break;
        total -= cache->raster.bytes();
        cache->raster.invalidate();
    }
}

void SubtreeCaches::dropMovingOverBudget(const std::vector<std::shared_ptr<DisplayCache>>& moving) const {
    size_t total = 0;
    for (const auto& cache : moving) total += cache->moving.bytes();
    while (total > movingBudget_) {
        const auto oldest = std::ranges::min_element(moving, {}, [](const auto& cache) {
            return cache->moving.rasters() ? cache->moving.oldestUse() : UINT64_MAX;
        });
        const size_t freed = (*oldest)->moving.dropOldest();
        if (!freed) break;
        total -= freed;
    }
}

}  // namespace runtime
