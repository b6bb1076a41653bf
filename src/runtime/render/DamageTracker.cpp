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

}  // namespace

std::optional<DamageTracker::Stability> DamageTracker::stability(const DisplayObject& object) const {
    auto it = entries_.find(&object);
    if (it == entries_.end() || it->second.frame != frame_) return std::nullopt;
    return it->second.stability;
}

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
    device_ = device;
    damage_.clear();
    ++frame_;
    const auto& children = stage.children();
    for (size_t i = 0; i < children.size(); ++i) visit(*children[i], &stage, int(i), device, false, 0);
    std::erase_if(entries_, [this](const auto& item) {
        if (item.second.frame == frame_) return false;
        damage(item.second.bounds);
        return true;
    });
    pixels_.endFrame();
    return std::move(damage_);
}

void DamageTracker::damage(const Rectangle& r) {
    if (!r.isEmpty()) damage_.push_back(r);
}

bool DamageTracker::visit(const DisplayObject& object, const void* parent, int index, const Matrix& parentMatrix,
                          bool ancestorChanged, double reach) {
    if (!object.visible() || object.maskOwner()) return false;
    Matrix m = object.matrix().concat(parentMatrix);
    Entry entry;
    entry.parent = parent;
    entry.index = index;
    entry.node.object = &object;
    entry.node.kind = &typeid(object);
    entry.node.matrix = object.matrix();
    entry.node.alpha = object.alpha();
    entry.node.colorTransform = object.colorTransform();
    entry.node.blend = object.blendMode();
    entry.node.filters = object.filters();
    if (object.mask()) {
        const DisplayObject& mask = *object.mask();
        DisplayCache::Node placement;
        placement.matrix = mask.concatenatedMatrix().concat(object.concatenatedMatrix().inverted());
        entry.mask.push_back(placement);
        bool ignored = false;
        DisplayCache::Record content;
        DisplayCache::record(mask, content, ignored);
        entry.mask.insert(entry.mask.end(), content.begin(), content.end());
    }
    DisplayCache::recordContent(object, entry.node, entry.fills);
    entry.drawing = drawingOf(object);
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object); bitmap && bitmap->bitmapData())
        pixels_.seen(*bitmap->bitmapData());
    entry.drawingRevision = object.drawingChanges().revision();
    if (!entry.node.filters.empty())
        reach += FilterRenderer::reach(DisplayRenderer::deviceFilters(entry.node.filters, device_));
    entry.bounds = grown(DisplayRenderer::contentPaintedBounds(object, m), reach);
    if (const auto* layer = dynamic_cast<const StampLayer*>(&object)) entry.stampBounds = stampAreas(*layer, m, reach);

    entry.frame = frame_;
    entry.device = m;

    auto [slot, fresh] = entries_.try_emplace(&object);
    Entry& before = slot->second;
    const bool styleChanged = fresh || !before.sameStyle(entry);
    bool changed = ancestorChanged || styleChanged;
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
    bool contentChanged = fresh || before.drawingRevision != entry.drawingRevision || !before.sameContent(entry) ||
                          !(before.node.colorTransform == entry.node.colorTransform) ||
                          before.node.filters != entry.node.filters;
    entry.stability = before.stability;
    if (fresh || !samePlacement(before.device, m)) entry.stability.placement = frame_;
    entry.children = before.children;
    before = std::move(entry);  // entries stay in place while the table grows
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        const auto& children = container->children();
        int drawn = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            if (!children[i]->visible() || children[i]->maskOwner()) continue;
            ++drawn;
            if (visit(*children[i], &object, int(i), m, changed, reach)) contentChanged = true;
        }
        if (drawn != before.children) contentChanged = true;
        before.children = drawn;
    }
    if (contentChanged) before.stability.content = frame_;
    return styleChanged || contentChanged;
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
