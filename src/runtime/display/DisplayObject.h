#pragma once

#include <memory>
#include <string>

#include "runtime/display/BlendMode.h"
#include "runtime/display/ContentRevision.h"
#include "runtime/display/Filters.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Geometry.h"

namespace runtime {

class DisplayObjectContainer;
class Stage;
struct DisplayCache;

// A node of the display tree. Always held by std::shared_ptr (make it with
// std::make_shared); its parent owns it, it points back to its parent only.
//
// The transform is kept as parts (x, y, scaleX, scaleY, rotation and skew)
// so scale 0 and back keeps the rotation; matrix()/setMatrix() read and
// write the same transform as a 2x3 matrix. Rotation is in degrees,
// clockwise with y down.
//
// Subclasses with their own content (shapes, bitmaps, text) override
// contentBounds() and hitTestContent(); the tree, bounds, hit tests and the
// pointer dispatch then use them.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // Instance name, used by getChildByName.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The asset symbol or C++ class the object was made from.
    const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }
    // "[object ClassName]"
    virtual std::string toString() const;

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The topmost object under the stage (or the top of a detached tree).
    DisplayObject* root();

    double x() const { return x_; }
    void setX(double v) { assign(x_, v); }
    double y() const { return y_; }
    void setY(double v) { assign(y_, v); }
    double scaleX() const { return scaleX_; }
    void setScaleX(double v) { assign(scaleX_, v); }
    double scaleY() const { return scaleY_; }
    void setScaleY(double v) { assign(scaleY_, v); }
    // In (-180, 180].
    double rotation() const;
    void setRotation(double degrees);
    Matrix matrix() const;
    void setMatrix(const Matrix& m);

    double alpha() const { return alpha_; }
    void setAlpha(double v) { assign(alpha_, v); }
    bool visible() const { return visible_; }
    void setVisible(bool v) { assign(visible_, v); }
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& t) { assign(colorTransform_, t); }
    FilterList filters() const { return filters_; }
    void setFilters(FilterList filters);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) { assign(blendMode_, mode); }

    // Lets the renderer keep this object's drawn content (its own drawing and
    // its children, after its colour transform and filters, before its alpha,
    // mask and blend mode) as pixels at the current device scale, reused for
    // as long as nothing inside changes; the renderer checks that every frame.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);
    // The renderer's storage for that cache, owned here so it goes with the object.
    std::shared_ptr<DisplayCache>& renderCache() const { return renderCache_; }

    // Tells the renderer that this object's drawing changed in a way it
    // cannot see for itself (its vector drawing, bitmap pixels, text and
    // every property above it sees): the next frame redraws `area` (in this
    // object's own space) wherever the object shows, or without an area all
    // of the object and its subtree.
    void invalidateDrawing() {
        drawingChanges_.changed();
        markChanged();
    }
    void invalidateDrawing(const Rectangle& area) {
        drawingChanges_.changed(area);
        markChanged();
    }
    const ChangeLog& drawingChanges() const { return drawingChanges_; }

    // Change stamps, from ContentRevision's counter. Every change that can
    // alter what the object draws (transform, visibility, alpha, colour
    // transform, blend mode, filters, mask, children, cacheAsBitmap, its own
    // content: drawing, pixels, text, stamps) stamps the object anew and
    // marks its ancestors, and the object it masks, as changed beneath. So
    //
    //   uint64_t seen = ContentRevision::observe();
    //   ...
    //   if (!object.changedSince(seen)) { /* nothing in its subtree changed */ }
    //
    // `seen` must come from observe(). Not seen: a mask that lies outside
    // its owner's subtree moving with its own ancestors, and changes inside
    // the objects a StampLayer stamps.
    uint64_t changeStamp() const { return ownChange_; }
    bool changedSince(uint64_t stamp) const { return subtreeChange_ > stamp; }
    // Stamps the object as changed by something its setters do not see
    // (pixels of a shared bitmap, a mask moved from elsewhere).
    void markChanged() const;

    // The object whose drawn area clips this one (null = none). A mask is
    // not drawn itself and takes no pointer input.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    // The object this one masks, or null.
    DisplayObject* maskOwner() const { return maskOwner_; }

    // Size of the bounds in the parent's space; setting scales to fit.
    // (Text fields resize their box instead of scaling.)
    double width() const;
    virtual void setWidth(double v);
    double height() const;
    virtual void setHeight(double v);

    // Bounds of this object and its descendants in `targetSpace` (null means
    // the stage/global space); getRect leaves strokes out.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle getRect(const DisplayObject* targetSpace) const;

    // From this object's space to the stage's, and back.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;

    // Global point against the bounds, or (shapeFlag) against the drawn
    // geometry of this object and its visible descendants.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // Own content in own space; none by default.
    virtual Rectangle contentBounds(bool includeStrokes) const;
    virtual bool hitTestContent(const Point& local) const;

    std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }

    // Geometry of the subtree under `toTarget` (this object's space to the
    // target space); containers add their children.
    virtual Rectangle subtreeBounds(const Matrix& toTarget, bool includeStrokes) const;
    // Drawn geometry of the visible subtree under the global point.
    virtual bool hitTestSubtree(const Point& global) const;

protected:
    // Sets a field that shows in the drawing, marking the change.
    template <class T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markChanged();
    }

    EventDispatcher* propagationParent() const override;
    void listenersChanged(const std::string& type) override;

private:
    friend class DisplayObjectContainer;

    void markBeneath(uint64_t stamp) const;

    Rectangle boundsIn(const DisplayObject* targetSpace, bool includeStrokes) const;
    // The subtree bounds and hit test clipped by the mask.
    Rectangle maskedBounds(const Matrix& toTarget, bool includeStrokes) const;
    bool maskedHit(const Point& global) const;

    std::string name_;
    std::string className_ = "DisplayObject";
    DisplayObjectContainer* parent_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1;
    double skewXDeg_ = 0, skewYDeg_ = 0;  // rotation is skewY; skewX - skewY is the skew
    double alpha_ = 1;
    bool visible_ = true;
    ColorTransform colorTransform_;
    FilterList filters_;
    BlendMode blendMode_ = BlendMode::Normal;
    bool cacheAsBitmap_ = false;
    mutable std::shared_ptr<DisplayCache> renderCache_;
    ChangeLog drawingChanges_;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOwner_ = nullptr;
    bool leaving_ = false;  // its removal events are running
    mutable uint64_t ownChange_;      // the last change of the object itself
    mutable uint64_t subtreeChange_;  // at or after the last change in its subtree
};

}  // namespace runtime
