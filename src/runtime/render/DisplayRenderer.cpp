#include "runtime/render/DisplayRenderer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/StampLayer.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/CairoMatrix.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DisplayCache.h"
#include "runtime/render/FilterRenderer.h"
#include "runtime/render/GraphicsPath.h"
#include "runtime/render/Painter.h"
#include "runtime/render/SubtreeCaches.h"

#include <cmath>

namespace runtime {

namespace {

// Room for antialiasing and hairlines, which bounds leave out.
constexpr double kEdgePixels = 2;

Rectangle grown(const Rectangle& r, double by) {
    if (r.isEmpty()) return r;
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

double scaleX(const Matrix& m) { return std::hypot(m.a, m.b); }
double scaleY(const Matrix& m) { return std::hypot(m.c, m.d); }

// The mask's placement seen from its owner: wherever the two are in the tree.
Matrix maskMatrix(const DisplayObject& owner, const Matrix& ownerMatrix) {
    const DisplayObject& mask = *owner.mask();
    return mask.concatenatedMatrix().concat(owner.concatenatedMatrix().inverted()).concat(ownerMatrix);
}

// Whether no pixel of `clip` meets the area (as PixelRect::enclosing and
// intersected tell, without rounding).
bool misses(const Rectangle& area, const PixelRect& clip) {
    return area.isEmpty() || area.x >= clip.x1 || area.x + area.width <= clip.x0 || area.y >= clip.y1 ||
           area.y + area.height <= clip.y0;
}

double strokeOverhang(const DisplayObject& object) {
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) return shape->graphics().strokeOverhang();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) return sprite->graphics().strokeOverhang();
    return 0;
}

// A style that only lowers the opacity.
bool onlyFaded(const LayerStyle& style) {
    LayerStyle opaque = style;
    opaque.alpha = 1;
    return opaque.plain();
}

// A drawing of one solid fill and nothing else, or of one solid stroke and
// nothing else, paints each of its pixels once: Cairo fills a path, and
// strokes one (its overlaps included), as one polygon.
bool paintsOnce(const Graphics& graphics) {
    int paints = 0;
    for (const auto& command : graphics.commands()) {
        if (const auto* line = std::get_if<Graphics::LineStyle>(&command); line && line->thickness && ++paints > 1)
            return false;
        if (std::holds_alternative<Graphics::BeginBitmapFill>(command) ||
            std::holds_alternative<Graphics::BeginGradientFill>(command))
            return false;
        if (std::holds_alternative<Graphics::BeginFill>(command) && ++paints > 1) return false;
    }
    return paints == 1;
}

}  // namespace

FilterList DisplayRenderer::deviceFilters(const FilterList& filters, const Matrix& m) {
    FilterList out;
    out.reserve(filters.size());
    for (const auto& filter : filters) out.push_back(FilterRenderer::scaled(filter, scaleX(m), scaleY(m)));
    return out;
}

Rectangle DisplayRenderer::contentPaintedBounds(const DisplayObject& object, const Matrix& m) {
    Rectangle content = grown(object.contentBounds(true), strokeOverhang(object));
    return content.isEmpty() ? Rectangle{} : grown(m.transformRect(content), kEdgePixels);
}

Rectangle DisplayRenderer::paintedBounds(const DisplayObject& object, const Matrix& m, bool ownFilters,
                                         const Matrix& filterMatrix) {
    Rectangle r = contentPaintedBounds(object, m);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) {
            if (!child->visible() || child->maskOwner()) continue;
            r = r.united(paintedBounds(*child, child->matrix().concat(m), true, filterMatrix));
        }
    }
    if (ownFilters && !object.filters().empty())
        r = grown(r, FilterRenderer::reach(deviceFilters(object.filters(), filterMatrix)));
    return r;
}

bool DisplayRenderer::drawsNothing(const DisplayObject& object) {
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) return shape->graphics().empty();
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object))
        return !bitmap->bitmapData() || bitmap->bitmapData()->blank();
    if (dynamic_cast<const TextField*>(&object)) return false;
    if (const auto* stamps = dynamic_cast<const StampLayer*>(&object)) return stamps->stamps().empty();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object); sprite && !sprite->graphics().empty()) return false;
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (!container) return true;
    for (const auto& child : container->children()) {
        if (!child->visible() || child->maskOwner()) continue;
        LayerStyle childStyle;
        childStyle.colorTransform = child->colorTransform();
        childStyle.blend = child->blendMode();
        childStyle.filters = child->filters();
        if (childStyle.showsWithoutContent() || !drawsNothing(*child)) return false;
    }
    return true;
}

void DisplayRenderer::draw(const DisplayObject& object, const Matrix& parentMatrix) {
    filterMatrix_ = parentMatrix;
    drawNode(object, parentMatrix);
}

void DisplayRenderer::drawTree(const DisplayObject& root, const Matrix& matrix) {
    filterMatrix_ = matrix;
    drawChildren(root, matrix);
}

// A drawing without children or style that lies wholly outside the clip
// shows nothing: it is left out without building its path.
bool DisplayRenderer::outsideClip(const DisplayObject& object, const Matrix& m) const {
    if (!dynamic_cast<const Shape*>(&object) && !dynamic_cast<const Bitmap*>(&object)) return false;
    if (!object.filters().empty() || object.mask()) return false;
    Rectangle device = contentPaintedBounds(object, m.concat(painter_.currentMatrix()));
    return PixelRect::enclosing(device).intersected(painter_.clipExtents()).empty();
}

// A bitmap, a shape whose drawing paints each pixel once, and a sprite
// holding nothing but one such object drawn plainly (no style of its own,
// not from a cache): drawn with a lower opacity, it shows what a group layer
// of it at that opacity shows, without the layer (particles, fading spots,
// rings). A child faded too keeps the layer, which rounds its pixels before
// they are faded again.
bool DisplayRenderer::paintsEachPixelOnce(const DisplayObject& object) {
    if (dynamic_cast<const Bitmap*>(&object)) return true;
    if (const auto* shape = dynamic_cast<const Shape*>(&object))
        return paintsOnce(shape->graphics());
    const auto* sprite = dynamic_cast<const Sprite*>(&object);
    if (!sprite || !sprite->graphics().empty()) return false;
    const DisplayObject* only = nullptr;
    for (const auto& child : sprite->children()) {
        if (!child->visible() || child->maskOwner()) continue;
        if (only) return false;
        only = child.get();
    }
    if (!only || !styleOf(*only).plain()) return false;
    if ((caching_ && only->cacheAsBitmap()) || (subtreeCaches_ && subtreeCaches_->cacheFor(*only))) return false;
    return paintsEachPixelOnce(*only);
}

void DisplayRenderer::drawNode(const DisplayObject& object, const Matrix& parentMatrix) {
    if (!object.visible() || object.maskOwner()) return;
    Matrix m = object.matrix().concat(parentMatrix);
    if (!CairoMatrix::drawable(m) || outsideClip(object, m)) return;
    LayerStyle style = styleOf(object);
    const Retention retention = retentionOf(object, m);
    const bool retained = retention == Retention::Cached;
    if (retention == Retention::MovingDirectly) return drawMovingDirectly(object, m, std::move(style));
    if (!retained && (!caching_ || !object.cacheAsBitmap())) return drawStyled(object, m, std::move(style), nullptr);
    const DisplayObject* outerRetaining = retaining_;
    retaining_ = retained ? &object : nullptr;
    // The colour transform and filters go into the cache; opacity, blend and mask apply to it.
    LayerStyle cached;
    cached.colorTransform = style.colorTransform;
    cached.filters = std::move(style.filters);
    style.colorTransform = {};
    style.filters.clear();
    drawStyled(object, m, std::move(style), &cached);
    retaining_ = outerRetaining;
}

// A subtree still moving is drawn from its rasters where they serve, or
// are to be drawn (see RasterSet), and otherwise directly with all that
// moves with it: a subtree drawn directly is not given rasters again.
DisplayRenderer::Retention DisplayRenderer::retentionOf(const DisplayObject& object, const Matrix& m) {
    DisplayCache* cache = subtreeCaches_ ? subtreeCaches_->cacheFor(object) : nullptr;
    if (!cache) return Retention::None;
    if (cache->retained.placed) return Retention::Cached;
    if (movingDirectly_) return Retention::None;
    const Matrix device = m.concat(painter_.currentMatrix());
    if (cache->moving.takes(device, cache->retained.looping, [&] { return cacheBounds(object, device); }))
        return Retention::Cached;
    return Retention::MovingDirectly;
}

void DisplayRenderer::drawMovingDirectly(const DisplayObject& object, const Matrix& m, LayerStyle style) {
    const bool outer = movingDirectly_;
    movingDirectly_ = true;
    drawStyled(object, m, std::move(style), nullptr);
    movingDirectly_ = outer;
}

void DisplayRenderer::drawRoot(const DisplayObject& object, const Matrix& matrix) {
    if (!CairoMatrix::drawable(matrix)) return;
    filterMatrix_ = matrix;
    LayerStyle style;
    style.filters = deviceFilters(object.filters(), matrix);
    style.masked = object.mask() != nullptr;
    drawStyled(object, matrix, std::move(style), nullptr);
}

LayerStyle DisplayRenderer::styleOf(const DisplayObject& object) const {
    LayerStyle style;
    style.alpha = object.alpha();
    style.colorTransform = object.colorTransform();
    style.blend = object.blendMode();
    if (!object.filters().empty()) style.filters = deviceFilters(object.filters(), filterMatrix_);
    style.masked = object.mask() != nullptr;
    return style;
}

void DisplayRenderer::drawStyled(const DisplayObject& object, const Matrix& m, LayerStyle style,
                                 const LayerStyle* cached) {
    if (maskMode_ || style.plain()) return drawContent(object, m, cached);
    double opacity = style.alpha * style.colorTransform.alphaMultiplier;
    if (!(opacity > 0) && !(style.colorTransform.alphaOffset > 0)) return;
    if (!style.showsWithoutContent() && !(cached && cached->showsWithoutContent()) && drawsNothing(object)) return;
    if (!cached && onlyFaded(style) && paintsEachPixelOnce(object)) {
        const double outer = opacity_;
        opacity_ *= style.alpha;
        drawContent(object, m, nullptr);
        opacity_ = outer;
        return;
    }
    style.bounds = paintedBounds(object, m, cached != nullptr, filterMatrix_);
    painter_.pushLayer(style);
    bool outerIsolated = isolated_;
    isolated_ = true;
    drawContent(object, m, cached);
    isolated_ = outerIsolated;
    if (style.masked) {
        painter_.beginMask();
        drawMask(object, m);
        painter_.endMask();
    }
    painter_.popLayer();
}

void DisplayRenderer::drawMask(const DisplayObject& owner, const Matrix& ownerMatrix) {
    Matrix m = maskMatrix(owner, ownerMatrix);
    if (!CairoMatrix::drawable(m)) return;
    bool outer = maskMode_;
    maskMode_ = true;
    drawContent(*owner.mask(), m, nullptr);
    maskMode_ = outer;
}

void DisplayRenderer::drawContent(const DisplayObject& object, const Matrix& m, const LayerStyle* cached) {
    bool isolated = isolated_;
    isolated_ = false;  // the object's children are not drawn in a group of their own
    if (cached && retaining_ == &object) {
        drawRetained(object, m, *cached);
    } else if (!cached || !drawCached(object, m, isolated, *cached)) {
        drawInLayer(object, m, cached);
    }
    isolated_ = isolated;
}

void DisplayRenderer::drawInLayer(const DisplayObject& object, const Matrix& m, const LayerStyle* layer) {
    if (!layer || layer->plain()) {
        drawOwnContent(object, m);
        drawChildren(object, m);
        return;
    }
    LayerStyle style = *layer;
    style.bounds = paintedBounds(object, m, false, filterMatrix_);
    painter_.pushLayer(style);
    drawOwnContent(object, m);
    drawChildren(object, m);
    painter_.popLayer();
}

// A drawing lying in one of several clip rectangles is drawn under that one
// alone. Its device bounds also spare a layer measuring its path.
void DisplayRenderer::drawOwnContent(const DisplayObject& object, const Matrix& m) {
    const bool drawing = dynamic_cast<const Shape*>(&object) || dynamic_cast<const Sprite*>(&object) ||
                         dynamic_cast<const Bitmap*>(&object);
    const Rectangle reach = drawing ? contentPaintedBounds(object, m.concat(painter_.currentMatrix())) : Rectangle{};
    std::optional<PixelRect> holder;
    if (drawing && !maskMode_ && !inStamps_) holder = painter_.clipRectHolding(reach);
    if (!holder) return drawOwnDrawing(object, m, reach);
    painter_.pushLayer(LayerStyle{});
    painter_.clipToTargetRect(*holder);
    drawOwnDrawing(object, m, reach);
    painter_.popLayer();
}

void DisplayRenderer::drawOwnDrawing(const DisplayObject& object, const Matrix& m, const Rectangle& reach) {
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
        drawGraphics(shape->graphics(), m, reach);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        drawGraphics(sprite->graphics(), m, reach);
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        if (bitmap->bitmapData()) painter_.drawBitmap(*bitmap->bitmapData(), m, bitmap->smoothing(), opacity_);
    } else if (const auto* text = dynamic_cast<const TextField*>(&object)) {
        painter_.drawText(text->layout(), m);
    } else if (const auto* stamps = dynamic_cast<const StampLayer*>(&object)) {
        drawStamps(*stamps, m);
    }
}

// Each stamp as a snapshot of its object, at the stamp's placement and
// opacity, inside a plain layer that holds the clip.
void DisplayRenderer::drawStamps(const StampLayer& layer, const Matrix& m) {
    if (layer.stamps().empty()) return;
    SubtreeCaches* caches = subtreeCaches_;
    subtreeCaches_ = nullptr;  // stamped objects are snapshots, not the stage's nodes
    const bool outerInStamps = inStamps_;
    inStamps_ = true;  // under the layer's own clip
    painter_.pushLayer(LayerStyle{});
    if (layer.clip()) painter_.clipDevice(m.concat(painter_.currentMatrix()).transformRect(*layer.clip()));
    for (const auto& stamp : layer.stamps()) {
        if (!stamp.image) continue;
        Matrix placed = stamp.matrix.concat(m);
        if (!CairoMatrix::drawable(placed)) continue;
        LayerStyle style;
        style.alpha = stamp.alpha;
        if (!stamp.image->filters().empty()) style.filters = deviceFilters(stamp.image->filters(), filterMatrix_);
        style.masked = stamp.image->mask() != nullptr;
        drawStyled(*stamp.image, placed, std::move(style), nullptr);
    }
    painter_.popLayer();
    subtreeCaches_ = caches;
    inStamps_ = outerInStamps;
}

void DisplayRenderer::drawGraphics(const Graphics& graphics, const Matrix& m, const Rectangle& reach) {
    if (!graphics.empty()) painter_.drawPath(GraphicsPath::of(graphics), m, opacity_, reach);
}

void DisplayRenderer::drawChildren(const DisplayObject& object, const Matrix& m) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (!container) return;
    const auto& children = container->children();
    if (maskMode_) {
        for (const auto& child : children) {
            if (!child->visible() || child->maskOwner()) continue;
            Matrix childMatrix = child->matrix().concat(m);
            if (CairoMatrix::drawable(childMatrix)) drawContent(*child, childMatrix, nullptr);
        }
        return;
    }
    const DamageTracker::Layout* layout = layouts_ ? layouts_->layoutOf(object) : nullptr;
    if (layout && (layout->children.size() != children.size() || layout->matrix != m.concat(painter_.currentMatrix())))
        layout = nullptr;
    const PixelRect clip = layout ? painter_.clipExtents() : PixelRect{};
    for (size_t i = 0; i < children.size(); ++i) {
        if (layout && layout->children[i].object == children[i].get() && misses(layout->children[i].bounds, clip))
            continue;
        drawNode(*children[i], m);
    }
}

// What the object's drawing covers in its own space. Measured there, the
// box stays tight under rotation; its pixel paddings are then at least as
// wide as needed when a unit is at least a device pixel. Otherwise it is
// measured on the device and taken back.
Rectangle DisplayRenderer::cacheBounds(const DisplayObject& object, const Matrix& device) const {
    if (std::min(scaleX(device), scaleY(device)) >= 1) return paintedBounds(object, {}, true, filterMatrix_);
    return device.inverted().transformRect(paintedBounds(object, device, true, filterMatrix_));
}

// A cache drawn on its own starts from transparent pixels, as a group layer
// does; outside a group, blends that read the backdrop would differ.
bool DisplayRenderer::drawCached(const DisplayObject& object, const Matrix& m, bool isolated,
                                 const LayerStyle& layer) {
    auto& slot = object.renderCache();
    if (!slot) slot = std::make_shared<DisplayCache>();
    bool backdropBlend = false;
    DisplayCache::record(object, slot->recorded, backdropBlend);
    if (backdropBlend && !isolated && layer.plain()) {
        slot->raster.invalidate();
        return false;
    }
    if (slot->recorded != slot->drawnFrom) {
        slot->raster.invalidate();
        std::swap(slot->recorded, slot->drawnFrom);
    }
    Rectangle local = cacheBounds(object, m.concat(painter_.currentMatrix()));
    if (local.isEmpty()) return true;
    slot->raster.draw(painter_, m, local, [&](Painter& painter, const Matrix& matrix) {
        drawIntoCache(object, painter, matrix, layer);
    });
    return true;
}

// The subtree's cache is up to date with its content (SubtreeCaches saw to
// that); one too large to keep is drawn directly from now on. A subtree
// still moving is drawn from the rasters of its moving placements.
void DisplayRenderer::drawRetained(const DisplayObject& object, const Matrix& m, const LayerStyle& layer) {
    DisplayCache& cache = *object.renderCache();
    const Matrix device = m.concat(painter_.currentMatrix());
    const auto bounds = [&] { return cacheBounds(object, device); };
    const auto paint = [&](Painter& painter, const Matrix& matrix) { drawIntoCache(object, painter, matrix, layer); };
    const auto limit = subtreeCaches_->limitFor(cache);
    const RasterCache::Outcome outcome =
        cache.retained.placed ? cache.raster.draw(painter_, m, bounds, paint, limit)
                              : cache.moving.draw(painter_, m, bounds, paint, limit, subtreeCaches_->frame());
    if (!outcome.kept) cache.retained.worth = false;
    if (outcome.shown) subtreeCaches_->shown(cache);
}

void DisplayRenderer::drawIntoCache(const DisplayObject& object, Painter& painter, const Matrix& matrix,
                                    const LayerStyle& layer) const {
    DisplayRenderer inner(painter);
    inner.caching_ = caching_;
    inner.filterMatrix_ = filterMatrix_;
    inner.drawInLayer(object, matrix, &layer);
}

}  // namespace runtime
