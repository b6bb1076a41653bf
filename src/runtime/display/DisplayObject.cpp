/*
 * Implements a node of the display tree: its transform, change stamps, mask link, bounds and hit
 * tests. Geometry queries climb the parents through concatenatedMatrix() to reach global space,
 * then go down through the virtual subtreeBounds() and hitTestSubtree(), with maskedBounds() and
 * maskedHit() applying the mask around them. Setters that alter the drawing end in markChanged()
 * when the value differs, and its stamp travels up to the ancestors. The mask link has two sides,
 * an owning pointer to the mask and a raw one back, which must change together.
 */
#include "runtime/display/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/FrameListenerRegistry.h"
#include "runtime/display/Stage.h"

namespace runtime {

namespace {
// fmod keeps the sign of its input and leaves less than one turn, so a single fold is enough: 270
// becomes -90, and -180 becomes 180, the end of the range that is included.
double normalizeDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

// Exact at multiples of 90 degrees, so axis-aligned rotations stay exact.
void cosSinDegrees(double degrees, double& c, double& s) {
    double r = normalizeDegrees(degrees);
    if (r == 0) c = 1, s = 0;
    else if (r == 90) c = 0, s = 1;
    else if (r == 180) c = -1, s = 0;
    else if (r == -90) c = 0, s = -1;
    else {
        double radians = r * std::numbers::pi / 180;
        c = std::cos(radians), s = std::sin(radians);
    }
}

double toDegrees(double radians) { return radians * 180 / std::numbers::pi; }
}  // namespace

// One fresh stamp serves for both, so a new object starts out as changed. ownChange_ must stay
// declared before subtreeChange_, which is initialised from it.
DisplayObject::DisplayObject() : ownChange_(ContentRevision::next()), subtreeChange_(ownChange_) {}

DisplayObject::~DisplayObject() {
    // The mask is shared and can outlive its owner, so its raw back pointer is cleared here. It is
    // marked because it no longer serves as a mask.
    if (mask_ && mask_->maskOwner_ == this) {
        mask_->maskOwner_ = nullptr;
        mask_->markChanged();
    }
    // The registry holds a raw pointer, which must go before the object does.
    FrameListenerRegistry::remove(this);
}

std::string DisplayObject::toString() const { return "[object " + className_ + "]"; }

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* node = this;
    while (node->parent_ && !dynamic_cast<Stage*>(node->parent_)) node = node->parent_;
    return node;
}

double DisplayObject::rotation() const { return normalizeDegrees(skewYDeg_); }

void DisplayObject::setRotation(double degrees) {
    double r = normalizeDegrees(degrees);
    // Turns both axes by the same amount to keep the skew; skewX goes first because it needs the
    // old skewY. From skewX 30 and skewY 10, rotation 50 gives 70 and 50.
    assign(skewXDeg_, skewXDeg_ + r - skewYDeg_);
    assign(skewYDeg_, r);
}

Matrix DisplayObject::matrix() const {
    double cx, sx, cy, sy;
    cosSinDegrees(skewXDeg_, cx, sx);
    cosSinDegrees(skewYDeg_, cy, sy);
    return {scaleX_ * cy, scaleX_ * sy, -scaleY_ * sx, scaleY_ * cx, x_, y_};
}

// A mirrored matrix reads back as a negative scaleX, the usual way art is
// flipped.
void DisplayObject::setMatrix(const Matrix& m) {
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (m.determinant() < 0) sx = -sx;
    // An axis of zero length has no direction, so its angle falls back to 0 or to skewY instead of
    // dividing by zero. For a = -1, d = 1 and b = c = 0, scaleX becomes -1 and both angles 0.
    double skewY = sx == 0 ? 0 : toDegrees(std::atan2(m.b / sx, m.a / sx));
    double skewX = sy == 0 ? skewY : toDegrees(std::atan2(-m.c / sy, m.d / sy));
    if (x_ != m.tx || y_ != m.ty || scaleX_ != sx || scaleY_ != sy || skewXDeg_ != skewX || skewYDeg_ != skewY)
        markChanged();
    x_ = m.tx, y_ = m.ty;
    scaleX_ = sx, scaleY_ = sy;
    skewXDeg_ = skewX, skewYDeg_ = skewY;
}

void DisplayObject::setFilters(FilterList filters) {
    if (filters == filters_) return;
    filters_ = std::move(filters);
    markChanged();
}

void DisplayObject::setCacheAsBitmap(bool v) {
    assign(cacheAsBitmap_, v);
    if (!v) renderCache_.reset();
}

void DisplayObject::markChanged() const {
    uint64_t stamp = ContentRevision::next();
    ownChange_ = stamp;
    markBeneath(stamp);
}

// Walks up until a node already marked since the last observe(): its
// ancestors were marked then too. A mask marks its owner on the way.
void DisplayObject::markBeneath(uint64_t stamp) const {
    for (const DisplayObject* node = this; node; node = node->parent_) {
        if (node->subtreeChange_ > ContentRevision::lastObserved()) return;
        // Set before the mask owner is marked below, so two objects that mask each other end at
        // the check above instead of recursing forever.
        node->subtreeChange_ = stamp;
        // Noted before the parent's own check, so a second changed child is still listed when the
        // parent is already marked.
        if (node->parent_) node->parent_->noteChildChanged(stamp, node);
        if (node->maskOwner_) node->maskOwner_->markChanged();
    }
}

// The mask, the old mask and the mask's old owner each start or stop
// showing in a different way.
void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this) throw std::invalid_argument("A display object cannot mask itself");
    if (mask == mask_) return;
    if (mask_ && mask_->maskOwner_ == this) {
        mask_->maskOwner_ = nullptr;
        mask_->markChanged();
    }
    // An object masks at most one other, so the mask is taken from its present owner. The
    // parameter keeps it alive when that owner lets go.
    if (mask && mask->maskOwner_ && mask->maskOwner_ != this) {
        mask->maskOwner_->mask_.reset();
        mask->maskOwner_->markChanged();
    }
    mask_ = std::move(mask);
    if (mask_) {
        mask_->maskOwner_ = this;
        mask_->markChanged();
    }
    // Needed even after marking the mask, whose walk stops early if it was already marked since
    // the last observe() and then never reaches this owner.
    markChanged();
}

double DisplayObject::width() const { return parent_ ? getBounds(parent_).width : subtreeBounds(matrix(), true).width; }
double DisplayObject::height() const {
    return parent_ ? getBounds(parent_).height : subtreeBounds(matrix(), true).height;
}

void DisplayObject::setWidth(double v) {
    // Measured in the object's own space, so the present scale stays out of the quotient. With an
    // own width of 50, setting 100 gives scaleX 2, or -2 if it was mirrored; empty content leaves
    // the scale alone.
    double own = getBounds(this).width;
    if (own > 0) setScaleX(v / own * (scaleX_ < 0 ? -1 : 1));
}

void DisplayObject::setHeight(double v) {
    double own = getBounds(this).height;
    if (own > 0) setScaleY(v / own * (scaleY_ < 0 ? -1 : 1));
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.concat(p->matrix());
    return m;
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(const Point& p) const { return concatenatedMatrix().inverted().apply(p); }

Rectangle DisplayObject::boundsIn(const DisplayObject* targetSpace, bool includeStrokes) const {
    Matrix toTarget = concatenatedMatrix();
    if (targetSpace) toTarget = toTarget.concat(targetSpace->concatenatedMatrix().inverted());
    return maskedBounds(toTarget, includeStrokes);
}

Rectangle DisplayObject::maskedBounds(const Matrix& toTarget, bool includeStrokes) const {
    Rectangle bounds = subtreeBounds(toTarget, includeStrokes);
    if (!mask_) return bounds;
    // toTarget starts from this object's space, but the mask may sit anywhere in the tree. Its
    // geometry therefore goes to global space, back into this object's space, and on through
    // toTarget.
    Matrix maskToTarget = mask_->concatenatedMatrix().concat(concatenatedMatrix().inverted()).concat(toTarget);
    return bounds.intersection(mask_->subtreeBounds(maskToTarget, includeStrokes));
}

bool DisplayObject::maskedHit(const Point& global) const {
    if (mask_ && !mask_->hitTestSubtree(global)) return false;
    return hitTestSubtree(global);
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const { return boundsIn(targetSpace, true); }
Rectangle DisplayObject::getRect(const DisplayObject* targetSpace) const { return boundsIn(targetSpace, false); }

Rectangle DisplayObject::subtreeBounds(const Matrix& toTarget, bool includeStrokes) const {
    Rectangle content = contentBounds(includeStrokes);
    return content.isEmpty() ? Rectangle{} : toTarget.transformRect(content);
}

bool DisplayObject::hitTestSubtree(const Point& global) const { return hitTestContent(globalToLocal(global)); }

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (shapeFlag) return maskedHit({x, y});
    return getBounds(nullptr).contains(x, y);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return !getBounds(nullptr).intersection(other.getBounds(nullptr)).isEmpty();
}

Rectangle DisplayObject::contentBounds(bool) const { return {}; }
bool DisplayObject::hitTestContent(const Point&) const { return false; }

EventDispatcher* DisplayObject::propagationParent() const { return parent_; }

void DisplayObject::listenersChanged(const std::string& type) {
    // Runs again for later listeners of the same type, which is harmless since add() ignores an
    // object already listed.
    if (type != Event::ENTER_FRAME) return;
    if (hasEventListener(type))
        FrameListenerRegistry::add(this);
    else
        FrameListenerRegistry::remove(this);
}

}  // namespace runtime
