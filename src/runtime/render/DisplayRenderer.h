#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/render/LayerStyle.h"

namespace runtime {

class DamageTracker;
class DisplayObject;
class Graphics;
class Painter;
class StampLayer;
class SubtreeCaches;

// Draws display objects and their subtrees onto a Painter. Matrices map into
// the painter's current user space (its target's pixels at the start), so a
// device scale is just a scaling matrix.
//
// Each object is drawn with its matrix, visibility, alpha (the opacity of
// its whole subtree as one group), colour transform, blend mode, filters
// (the subtree is drawn offscreen, filtered and composited; filter sizes are
// in stage pixels, scaled by the outermost matrix given to draw or drawRoot
// but not by the objects' own transforms) and mask (an
// object used as a mask is not drawn; its drawing's coverage clips its
// owner). A sprite's own drawing lies beneath its children. Objects with
// cacheAsBitmap are drawn from their raster cache where that shows the same
// pixels as a fresh draw (see DisplayCache); given SubtreeCaches, other
// subtrees are too where those choose to keep them.
class DisplayRenderer {
public:
    explicit DisplayRenderer(Painter& painter) : painter_(painter) {}

    // Draws `object` as part of a tree: its own matrix follows `parentMatrix`.
    void draw(const DisplayObject& object, const Matrix& parentMatrix = {});
    // Draws `object` on its own, as a snapshot of it: `matrix` replaces its
    // own matrix, and its visibility, alpha, colour transform and blend mode
    // are left out; its filters and mask apply.
    void drawRoot(const DisplayObject& object, const Matrix& matrix = {});

    // Draws the children of `root` as draw() draws each, `matrix` mapping
    // root's space; root's own drawing and style are left out.
    void drawTree(const DisplayObject& root, const Matrix& matrix);
    // Leaves out the children whose areas, as the tracker's last update
    // found them, miss the clip, without looking into them; the tree must be
    // as that update saw it.
    void useLayouts(const DamageTracker* tracker) { layouts_ = tracker; }

    // Whether cacheAsBitmap is honoured (on by default).
    bool caching() const { return caching_; }
    void setCaching(bool v) { caching_ = v; }
    // The caches kept for unchanged subtrees of the stage drawn (none by default).
    void setSubtreeCaches(SubtreeCaches* caches) { subtreeCaches_ = caches; }

    // What drawing the object's visible subtree can touch, filters included
    // (own filters only when asked), in the space `matrix` maps into; filter
    // sizes are scaled by `filterMatrix`.
    static Rectangle paintedBounds(const DisplayObject& object, const Matrix& matrix, bool ownFilters,
                                   const Matrix& filterMatrix);
    // What drawing the object's own content (not its children) can touch, in
    // the space `matrix` maps into, before any filter.
    static Rectangle contentPaintedBounds(const DisplayObject& object, const Matrix& matrix);
    // Whether drawing the object's subtree (its own style aside) leaves no
    // visible pixel: nothing in it but empty drawings and blank bitmaps.
    static bool drawsNothing(const DisplayObject& object);
    // Filters with their sizes scaled by the matrix, as they are drawn under it.
    static FilterList deviceFilters(const FilterList& filters, const Matrix& matrix);

private:
    void drawNode(const DisplayObject& object, const Matrix& parentMatrix);
    bool outsideClip(const DisplayObject& object, const Matrix& matrix) const;
    LayerStyle styleOf(const DisplayObject& object) const;
    bool paintsEachPixelOnce(const DisplayObject& object);
    // `cached`: the object is drawn from its cache, with this layer inside it.
    void drawStyled(const DisplayObject& object, const Matrix& matrix, LayerStyle style, const LayerStyle* cached);
    void drawContent(const DisplayObject& object, const Matrix& matrix, const LayerStyle* cached);
    void drawInLayer(const DisplayObject& object, const Matrix& matrix, const LayerStyle* layer);
    void drawOwnContent(const DisplayObject& object, const Matrix& matrix);
    // `reach`: the drawing's device bounds (contentPaintedBounds).
    void drawOwnDrawing(const DisplayObject& object, const Matrix& matrix, const Rectangle& reach);
    void drawGraphics(const Graphics& graphics, const Matrix& matrix, const Rectangle& reach);
    void drawStamps(const StampLayer& layer, const Matrix& matrix);
    void drawChildren(const DisplayObject& object, const Matrix& matrix);
    void drawMask(const DisplayObject& owner, const Matrix& ownerMatrix);
    Rectangle cacheBounds(const DisplayObject& object, const Matrix& device) const;
    bool drawCached(const DisplayObject& object, const Matrix& matrix, bool isolated, const LayerStyle& layer);
    void drawRetained(const DisplayObject& object, const Matrix& matrix, const LayerStyle& layer);
    enum class Retention { None, Cached, MovingDirectly };
    Retention retentionOf(const DisplayObject& object, const Matrix& matrix);
    void drawMovingDirectly(const DisplayObject& object, const Matrix& matrix, LayerStyle style);
    void drawIntoCache(const DisplayObject& object, Painter& painter, const Matrix& matrix,
                       const LayerStyle& layer) const;

    Painter& painter_;
    const DamageTracker* layouts_ = nullptr;
    bool caching_ = true;
    SubtreeCaches* subtreeCaches_ = nullptr;
    const DisplayObject* retaining_ = nullptr;  // drawn from its subtree cache
    bool movingDirectly_ = false;  // inside a moving subtree drawn without its rasters
    Matrix filterMatrix_;  // the outermost matrix of the walk
    bool maskMode_ = false;  // drawing a mask: geometry only
    bool isolated_ = false;  // inside a group layer of the object being drawn
    bool inStamps_ = false;
    double opacity_ = 1;  // for a faded shape or bitmap drawn without a layer
};

}  // namespace runtime
