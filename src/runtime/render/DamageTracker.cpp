#include "runtime/render/DamageTracker.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/StampLayer.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/DisplayRenderer.h"
#include "runtime/render/DrawingDifference.h"
#include "runtime/render/FilterRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace runtime {

namespace {

Rectangle grown(const Rectangle& r, double by) {
    if (r.isEmpty() || by <= 0) return r;
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Room for antialiasing and smoothed scaling around an area given in the
// content's own space: a unit of it on every side, then two device pixels.
Rectangle deviceArea(const Rectangle& area, const Matrix& m, double reach) {
    return grown(grown(m.transformRect(grown(area, 1)), 2), reach);
}

// Past this many stamps a layer is damaged by its bounds as a whole.
constexpr size_t kStampsCountedApart = 64;

std::optional<std::vector<Rectangle>> stampAreas(const StampLayer& layer, const Matrix& m, double reach) {
    if (layer.stamps().size() > kStampsCountedApart) return std::nullopt;
    std::vector<Rectangle> areas;
    for (const auto& stamp : layer.stamps()) {
        if (!stamp.image || stamp.alpha <= 0) continue;
        Rectangle area = stamp.image->subtreeBounds(stamp.matrix, true);
        if (layer.clip()) area = area.intersection(*layer.clip());
        if (!area.isEmpty()) areas.push_back(deviceArea(area, m, reach));
    }
    return areas;
}

// The commands of the object's vector drawing, when it has one small enough
// to compare.
std::shared_ptr<const Graphics::Commands> drawingOf(const DisplayObject& object) {
    const Graphics* graphics = nullptr;
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) graphics = &shape->graphics();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) graphics = &sprite->graphics();
    if (!graphics || graphics->commands().size() > DrawingDifference::kMaxCommands) return nullptr;
    return graphics->snapshot();
}

// The same device matrix up to a move by whole device pixels.
bool samePlacement(const Matrix& a, const Matrix& b) {
    auto whole = [](double d) { return std::abs(d - std::round(d)) < 1e-9; };
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && whole(a.tx - b.tx) && whole(a.ty - b.ty);
}

// The mask's placement seen from its owner, wherever the two are in the tree.
Matrix maskPlacement(const DisplayObject& owner) {
    return owner.mask()->concatenatedMatrix().concat(owner.concatenatedMatrix().inverted());
}

}  // namespace

bool DamageTracker::Entry::sameStyle(const Entry& o) const {
    return parent == o.parent && index == o.index && node.kind == o.node.kind && node.matrix == o.node.matrix &&
           node.alpha == o.node.alpha && node.colorTransform == o.node.colorTransform &&
           node.blend == o.node.blend && node.filters == o.node.filters && mask == o.mask;
}

bool DamageTracker::Entry::sameContent(const Entry& o) const {
    return node.content == o.node.content && node.revision == o.node.revision &&
           node.smoothing == o.node.smoothing && fills == o.fills;
}

std::vector<Rectangle> DamageTracker::update(const Stage& stage, const Matrix& device) {
    damage_.clear();
    ++frame_;
    if (stage_ && stage_ != &stage) forget(stage_);
    stage_ = &stage;
    device_ = device;
    checkMasks();
    auto [slot, fresh] = entries_.try_emplace(&stage);
    Entry& root = slot->second;
    bool forced = fresh || device != root.layout.matrix;
    root.layout.matrix = device;
    root.frame = frame_;
    if (forced || stage.changedSince(seen_)) visitChildren(stage, root, forced, forced || stage.changeStamp() > seen_);
    seen_ = ContentRevision::observe();
    return std::move(damage_);
}

void DamageTracker::reset() {
    entries_.clear();
    masked_.clear();
    pixels_ = PixelHistory{};
    stage_ = nullptr;
}

// Every entry is of a node the last update found on the stage: the nodes
// it did not reach are as they were.
std::optional<DamageTracker::Stability> DamageTracker::stability(const DisplayObject& object) const {
    auto found = entries_.find(&object);
    if (found == entries_.end()) return std::nullopt;
    return found->second.stability;
}

const DamageTracker::Layout* DamageTracker::layoutOf(const DisplayObject& container) const {
    auto found = entries_.find(&container);
    return found == entries_.end() ? nullptr : &found->second.layout;
}

std::optional<Rectangle> DamageTracker::areaOf(const DisplayObject& object) const {
    auto found = entries_.find(&object);
    if (found == entries_.end()) return std::nullopt;
    return found->second.subtree;
}

void DamageTracker::damage(const Rectangle& r) {
    if (!r.isEmpty()) damage_.push_back(r);
}

// A mask outside its owner's subtree moves with its own ancestors, which
// stamp neither the mask nor the owner.
void DamageTracker::checkMasks() {
    for (const auto& [object, weak] : masked_) {
        auto owner = weak.lock();
        if (!owner) continue;
        auto found = entries_.find(object);
        const DisplayObject* mask = owner->mask().get();
        if (!mask || found == entries_.end() || found->second.mask.empty() || mask->changedSince(seen_) ||
            maskPlacement(*owner) != found->second.mask.front().matrix)
            owner->markChanged();
    }
}

bool DamageTracker::visit(const DisplayObject& object, const void* parent, int index, const Entry& up, bool forced,
                          ChildArea& area) {
    area.object = &object;
    if (!object.visible() || object.maskOwner()) {
        area.bounds = {};
        return forget(&object);
    }
    auto [slot, fresh] = entries_.try_emplace(&object);
    Entry& before = slot->second;
    bool placed = !fresh && before.parent == parent && before.index == index &&
                  before.parentMatrix == up.layout.matrix && before.reach == up.innerReach;
    bool contentChanged = false, styleChanged = false;
    if (placed && !forced && object.changeStamp() <= seen_) {
        before.frame = frame_;
        if (object.changedSince(seen_)) contentChanged = visitChildren(object, before, false, false);
    } else {
        Recorded recorded = record(object, parent, index, up, fresh, forced, before);
        contentChanged = visitChildren(object, before, recorded.redrawn, true) || recorded.contentChanged;
        styleChanged = recorded.styleChanged;
    }
    if (contentChanged) before.stability.content = frame_;
    area.bounds = before.subtree;
    return contentChanged || styleChanged;
}

// `restructured`: the children may differ from those seen before.
bool DamageTracker::visitChildren(const DisplayObject& object, Entry& entry, bool forced, bool restructured) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    auto& areas = entry.layout.children;
    if (!container) {
        entry.subtree = entry.bounds;
        return false;
    }
    const auto& children = container->children();
    if (!forced && !restructured && areas.size() == children.size()) {
        if (auto shows = visitChangedChildren(*container, entry)) return *shows;
    }
    bool shows = false;
    std::vector<ChildArea> before;
    before.swap(areas);
    areas.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        shows = visit(*children[i], &object, int(i), entry, forced, areas[i]) || shows;
    for (const auto& old : before) {
        auto found = entries_.find(old.object);
        if (found != entries_.end() && found->second.parent == &object && found->second.frame != frame_)
            shows = forget(old.object) || shows;
    }
    entry.subtree = entry.bounds;
    for (const auto& area : areas) entry.subtree = entry.subtree.united(area.bounds);
    return shows;
}

// The same children in the same places: only those marked changed are
// looked at. The subtree's area grows to hold theirs (it may stay larger
// than needed until the children change places). False when that cannot
// be done: too many changed, or the children are not as recorded.
std::optional<bool> DamageTracker::visitChangedChildren(const DisplayObjectContainer& container, Entry& entry) {
    auto changes = container.childrenChangedSince(seen_);
    if (!changes) return std::nullopt;
    bool shows = false;
    const auto& children = container.children();
    auto& areas = entry.layout.children;
    for (const auto& change : *changes) {
        auto found = entries_.find(change.child);
        size_t index = 0;
        if (found != entries_.end() && found->second.parent == &container) {
            if (found->second.frame == frame_) continue;
            index = size_t(found->second.index);
        } else {  // shown nothing before: not recorded
            auto at = std::find_if(areas.begin(), areas.end(), [&](const ChildArea& a) { return a.object == change.child; });
            index = size_t(at - areas.begin());
        }
        if (index >= children.size() || children[index].get() != change.child || areas[index].object != change.child)
            return std::nullopt;
        shows = visit(*change.child, &container, int(index), entry, false, areas[index]) || shows;
        entry.subtree = entry.subtree.united(areas[index].bounds);
    }
    return shows;
}

// Brings the node's own entry up to date and damages what that shows has
// changed. Answers whether the node's transform or style changed, which
// moves or restyles its whole subtree.
DamageTracker::Recorded DamageTracker::record(const DisplayObject& object, const void* parent, int index,
                                              const Entry& up, bool fresh, bool forced, Entry& before) {
    Matrix m = object.matrix().concat(up.layout.matrix);
    double reach = up.innerReach;
    Entry entry;
    entry.parent = parent;
    entry.index = index;
    entry.parentMatrix = up.layout.matrix;
    entry.reach = reach;
    entry.layout.matrix = m;
    entry.node.object = &object;
    entry.node.kind = &typeid(object);
    entry.node.matrix = object.matrix();
    entry.node.alpha = object.alpha();
    entry.node.colorTransform = object.colorTransform();
    entry.node.blend = object.blendMode();
    entry.node.filters = object.filters();
    if (object.mask()) {
        DisplayCache::Node placement;
        placement.matrix = maskPlacement(object);
        entry.mask.push_back(placement);
        bool ignored = false;
        DisplayCache::Record content;
        DisplayCache::record(*object.mask(), content, ignored);
        entry.mask.insert(entry.mask.end(), content.begin(), content.end());
    }
    DisplayCache::recordContent(object, entry.node, entry.fills);
    entry.drawing = drawingOf(object);
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) entry.pixels = bitmap->bitmapData().get();
    entry.drawingRevision = object.drawingChanges().revision();
    if (!entry.node.filters.empty())
        reach += FilterRenderer::reach(DisplayRenderer::deviceFilters(entry.node.filters, device_));
    entry.innerReach = reach;
    entry.bounds = grown(DisplayRenderer::contentPaintedBounds(object, m), reach);
    if (const auto* layer = dynamic_cast<const StampLayer*>(&object)) entry.stampBounds = stampAreas(*layer, m, reach);
    entry.frame = frame_;

    const bool styleChanged = fresh || !before.sameStyle(entry);
    bool changed = forced || styleChanged;
    std::optional<Rectangle> drawingArea;
    if (!changed && before.drawingRevision != entry.drawingRevision) {
        drawingArea = object.drawingChanges().changedSince(before.drawingRevision);
        if (!drawingArea) changed = true;
    }
    if (changed) {
        if (!fresh) damage(before.bounds);
        damage(entry.bounds);
    } else {
        if (drawingArea && !drawingArea->isEmpty()) damage(deviceArea(*drawingArea, m, reach));
        if (!before.sameContent(entry)) damageChangedContent(object, entry, before, m, reach);
    }
    if (entry.pixels != before.pixels) {
        if (entry.pixels) pixels_.show(entry.pixels);
        if (before.pixels) pixels_.hide(before.pixels);
    }
    if (object.mask())
        masked_[&object] = object.weak_from_this();
    else
        masked_.erase(&object);
    bool contentChanged = fresh || before.drawingRevision != entry.drawingRevision || !before.sameContent(entry) ||
                          !(before.node.colorTransform == entry.node.colorTransform) ||
                          before.node.filters != entry.node.filters;
    entry.stability = before.stability;
    if (fresh || !samePlacement(before.layout.matrix, m)) entry.stability.placement = frame_;
    entry.layout.children = std::move(before.layout.children);
    before = std::move(entry);
    return {changed, styleChanged, contentChanged};
}

// The node left the stage, or shows no more: it and its subtree damage
// where they were.
bool DamageTracker::forget(const DisplayObject* object) {
    auto found = entries_.find(object);
    if (found == entries_.end()) return false;
    Entry gone = std::move(found->second);
    entries_.erase(found);
    damage(gone.bounds);
    if (gone.pixels) pixels_.hide(gone.pixels);
    masked_.erase(object);
    for (const auto& child : gone.layout.children) {
        auto below = entries_.find(child.object);
        if (below != entries_.end() && below->second.parent == object) forget(child.object);
    }
    return true;
}

// A bitmap damages just the part where its pixels changed, when it knows
// that part or the pixels of the frame before tell; a vector drawing the
// pieces that differ.
void DamageTracker::damageChangedContent(const DisplayObject& object, const Entry& now, const Entry& before,
                                         const Matrix& matrix, double reach) {
    if (damageMovedStamps(now, before)) return;
    if (now.drawing && before.drawing && now.node.content == before.node.content && now.fills == before.fills) {
        if (auto areas = DrawingDifference::areas(*before.drawing, *now.drawing)) {
            for (const auto& area : *areas) damage(deviceArea(area, matrix, reach));
            return;
        }
    }
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object);
        bitmap && bitmap->bitmapData() && now.node.content == before.node.content &&
        now.node.smoothing == before.node.smoothing) {
        const BitmapData& pixels = *bitmap->bitmapData();
        if (auto area = pixels.changedSince(before.node.revision)) {
            if (!area->isEmpty()) damage(deviceArea(*area, matrix, reach));
            return;
        }
        if (auto areas = pixels_.changes(pixels, before.node.revision)) {
            for (const auto& area : *areas) damage(deviceArea(area, matrix, reach));
            return;
        }
    }
    damage(before.bounds);
    damage(now.bounds);
}

// Stamps scattered over the layer (the particles of two bursts far apart)
// damage where each was and is, not the box around them all.
bool DamageTracker::damageMovedStamps(const Entry& now, const Entry& before) {
    if (!now.stampBounds || !before.stampBounds || now.node.content != before.node.content) return false;
    for (const auto& area : *before.stampBounds) damage(area);
    for (const auto& area : *now.stampBounds) damage(area);
    return true;
}

}  // namespace runtime
