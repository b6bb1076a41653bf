/*
 * Keeps a stack of frames and sends each draw call to the Cairo context of the top one. Group and
 * mask frames own an offscreen image in the target's device coordinates, while a plain layer
 * borrows the context beneath it. Draw calls record the area they reach in the nearest frame that
 * owns an image. Popping a group runs its colour transform and filters on that area, composites it
 * onto the frame below and records the result there, so reach passes up through nested layers.
 */
#include "runtime/render/Painter.h"

#include <cairo.h>

#include "runtime/render/BitmapData.h"
#include "runtime/render/BitmapPainter.h"
#include "runtime/render/BlendCompositor.h"
#include "runtime/render/CairoMatrix.h"
#include "runtime/render/ColorTransformer.h"
#include "runtime/render/FilterRenderer.h"
#include "runtime/render/PathPainter.h"
#include "runtime/render/TextLayout.h"
#include "runtime/render/TileCoverage.h"

#include <stdexcept>

namespace runtime {

namespace {

PixelRect grown(const PixelRect& r, int by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }
PixelRect moved(const PixelRect& r, int dx, int dy) { return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; }

// Group opacity and the part of a colour transform that must touch pixels.
// Without an alpha offset the alpha multiplier commutes with everything else
// and is folded into the opacity.
struct SplitTransform {
    double alpha;
    ColorTransform pixels;
};

// With no offset, an opacity of 0.5 and a multiplier of 0.5 become an opacity of 0.25 and a
// multiplier of 1. If the colours are unchanged as well, the pixel pass drops out. With an offset
// the multiplier must stay, as it has to act before the offset is added.
SplitTransform split(const LayerStyle& style) {
    SplitTransform s{style.alpha, style.colorTransform};
    if (s.pixels.alphaOffset == 0) {
        s.alpha *= s.pixels.alphaMultiplier;
        s.pixels.alphaMultiplier = 1;
    }
    return s;
}

// Copies only the user matrix. The device offset belongs to the surface, so an offscreen image
// keeps its own.
void copyMatrix(cairo_t* from, cairo_t* to) {
    cairo_matrix_t m;
    cairo_get_matrix(from, &m);
    cairo_set_matrix(to, &m);
}

Matrix userToDevice(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return CairoMatrix::to(m);
}

}  // namespace

Painter::Painter(cairo_surface_t* target) {
    Frame root;
    root.kind = Kind::Target;
    root.context.reset(cairo_create(target));
    root.cr = root.context.get();
    frames_.push_back(std::move(root));
}

// Frames go from the top down because a plain layer's cr belongs to a frame below it. Layers still
// open are dropped without being composited.
Painter::~Painter() {
    while (frames_.size() > 1) frames_.pop_back();
}

Matrix Painter::currentMatrix() const { return userToDevice(context()); }

cairo_t* Painter::cairo() {
    // What is drawn through the raw context cannot be measured. The mark goes to the layer open at
    // this moment, so a pointer fetched earlier does not mark a layer pushed later.
    if (Frame* frame = trackingFrame()) frame->drawnEverywhere = frame->inked = true;
    return context();
}

// Passes over plain layers, whose drawing lands in the frame beneath. Null means drawing goes
// straight to the target, where no reach is needed. The pointer is valid only until the stack
// changes.
Painter::Frame* Painter::trackingFrame() {
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
        if (it->kind == Kind::Group || it->kind == Kind::Mask) return &*it;
        if (it->kind == Kind::Target) return nullptr;
    }
    return nullptr;
}

// With `ink` false the area grows but the layer may still count as having nothing visible, as for
// a blank bitmap.
void Painter::noteDrawnDevice(const PixelRect& area, bool ink) {
    Frame* frame = trackingFrame();
    if (!frame) return;
    frame->drawn = frame->drawn.united(area);
    frame->inked = frame->inked || ink;
}

// Uses the matrix in force at the call, so `userRect` must be in the user space of that moment.
void Painter::noteDrawn(const Rectangle& userRect, bool ink) {
    if (!trackingFrame() || userRect.isEmpty()) return;
    PixelRect area = PixelRect::enclosing(userToDevice(context()).transformRect(userRect));
    noteDrawnDevice({area.x0 - 1, area.y0 - 1, area.x1 + 1, area.y1 + 1}, ink);  // room for antialiasing
}

void Painter::clipDevice(const Rectangle& rect) {
    // Only clips set on the bare target are remembered; a single rectangle leaves clipRectHolding
    // nothing to choose from.
    if (frames_.size() == 1) targetClip_.clear();
    cairo_t* cr = context();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    // The restore comes before the clip because it would undo a clip set inside the pair. The path
    // survives it, since Cairo does not save paths with the state.
    cairo_restore(cr);
    cairo_clip(cr);
}

void Painter::clipDevice(const std::vector<PixelRect>& rects) {
    if (frames_.size() == 1) targetClip_ = rects;
    cairo_t* cr = context();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (const auto& r : rects) cairo_rectangle(cr, r.x0, r.y0, r.width(), r.height());
    cairo_restore(cr);
    cairo_clip(cr);
}

std::optional<PixelRect> Painter::clipRectHolding(const Rectangle& area) const {
    if (targetClip_.size() < 2 || area.isEmpty()) return std::nullopt;
    for (const auto& frame : frames_) {
        // A group or mask draws into its own image, where the target's rectangles do not apply.
        if (frame.kind != Kind::Target && frame.kind != Kind::Direct) return std::nullopt;
    }
    const PixelRect needed = PixelRect::enclosing(area);
    for (const auto& rect : targetClip_) {
        // Holds when `needed` lies wholly inside: an area from 2.3 to 4.6 needs pixels 2 to 5,
        // which a rectangle from 0 to 10 contains. An area spread over two rectangles finds none.
        if (rect.intersected(needed) == needed) return rect;
    }
    return std::nullopt;
}

void Painter::clipToTargetRect(const PixelRect& rect) {
    cairo_t* cr = context();
    // Drops every clip in force on the context. The cairo_save made by the surrounding plain layer
    // holds the old one, and popLayer brings it back.
    cairo_reset_clip(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, rect.x0, rect.y0, rect.width(), rect.height());
    cairo_restore(cr);
    cairo_clip(cr);
}

PixelRect Painter::deviceClip(cairo_t* cr) const {
    double x0, y0, x1, y1;
    cairo_save(cr);
    // Cairo reports clip extents in user space, so the identity matrix makes them device pixels.
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    return PixelRect::enclosing({x0, y0, x1 - x0, y1 - y0});
}

Painter::Frame& Painter::openFrame(Kind kind, const PixelRect& area) {
    cairo_t* parent = context();
    Frame frame;
    frame.kind = kind;
    frame.image = Offscreen(area);
    frame.visible = !frame.image.empty();
    // A one-pixel stub gives callers a working context even when the area is empty or its image
    // could not be made.
    if (!frame.visible) frame.image = Offscreen(PixelRect{0, 0, 1, 1});
    frame.context = frame.image.createContext();
    frame.cr = frame.context.get();
    if (!frame.visible) {  // nothing of it can show: draw into a stub that clips everything away
        cairo_rectangle(frame.cr, 0, 0, 0, 0);
        cairo_clip(frame.cr);
    }
    // Drawing continues in the parent's user space. The parent's clip is not copied; the image's
    // edges take its place.
    copyMatrix(parent, frame.cr);
    frames_.push_back(std::move(frame));
    return frames_.back();
}

void Painter::pushLayer(const LayerStyle& style) {
    if (style.plain()) {
        // Paired with the cairo_restore in popLayer, so clips and matrix changes made inside the
        // layer end with it.
        cairo_save(context());
        Frame direct;
        direct.kind = Kind::Direct;
        direct.style = style;
        direct.cr = context();
        frames_.push_back(std::move(direct));
        return;
    }
    const int reach = FilterRenderer::reach(style.filters);
    // Content just outside the clip can spread into it through a filter: a clip from 0 to 100 with
    // a reach of 5 gives -5 to 105. The bounds are not grown, since they limit what is drawn, and
    // the filtered image brings its own area later.
    PixelRect area = grown(deviceClip(context()), reach);
    if (style.bounds) area = area.intersected(PixelRect::enclosing(*style.bounds));
    openFrame(Kind::Group, area).style = style;
}

void Painter::beginMask() {
    if (frames_.back().kind != Kind::Group || !frames_.back().style.masked) {
        throw std::logic_error("Painter::beginMask outside a masked layer");
    }
    const Frame& group = frames_.back();
    // Filters may push content past the group's image, so the mask covers that margin too. The
    // area is worked out before openFrame, whose push can move the frames and leave `group`
    // dangling.
    PixelRect area = grown(group.image.area(), FilterRenderer::reach(group.style.filters));
    openFrame(Kind::Mask, area);
}

void Painter::endMask() {
    if (frames_.back().kind != Kind::Mask) throw std::logic_error("Painter::endMask without beginMask");
    Frame mask = std::move(frames_.back());
    frames_.pop_back();
    mask.context.reset();
    const bool drawn = mask.visible && !drawnPart(mask, false).empty();
    // An empty image together with hasMask stands for a mask that lets nothing through.
    frames_.back().mask = drawn ? std::move(mask.image) : Offscreen();
    frames_.back().hasMask = true;
}

void Painter::popLayer() {
    // Checked before anything is popped, so a throw leaves the stack as it was.
    Kind kind = frames_.back().kind;
    if (kind == Kind::Target || kind == Kind::Mask)
        throw std::logic_error("Painter::popLayer without a layer");
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    if (kind == Kind::Direct) {
        cairo_restore(frame.cr);
        return;
    }
    // The group is already off the stack, so context() now means the frame it is composited onto.
    frame.context.reset();
    compositeGroup(frame);
}

// The part of a layer's image that its draw calls reached; the rest of the
// image is transparent. An Alpha blend acts on the backdrop across the
// layer's whole area, drawn or not.
PixelRect Painter::drawnPart(const Frame& frame, bool wholeArea) {
    if (wholeArea || frame.drawnEverywhere) return frame.image.area();
    // Recorded areas may run past the image, as they include antialiasing room and are not
    // clipped.
    return frame.drawn.intersected(frame.image.area());
}

// The layer's image is composited within its drawn part. Colour transforms
// and filters, which work on every pixel they are given, get a copy of just
// that part when it is smaller.
void Painter::compositeGroup(Frame& group) {
    SplitTransform transform = split(group.style);
    // Written as a negation so that a NaN opacity also stops here.
    if (!group.visible || !(transform.alpha > 0)) return;
    if (!group.inked && !group.style.showsWithoutContent()) {
        // The reach is still passed up without ink, because an outer layer with a filter or alpha
        // offset may make pixels there.
        noteDrawnDevice(group.drawn.intersected(group.image.area()), false);
        return;
    }
    PixelRect part = drawnPart(group, group.style.blend == BlendMode::Alpha);
    if (part.empty()) return;
    Offscreen image = std::move(group.image);
    const bool changesPixels = !transform.pixels.isIdentity() || !group.style.filters.empty();
    if (changesPixels && part != image.area()) image = image.copiedInto(part);
    // Runs before the filters, so they work on the transformed colours.
    if (!transform.pixels.isIdentity()) ColorTransformer(transform.pixels).apply(image.surface());
    if (!group.style.filters.empty()) {
        image = FilterRenderer::apply(image, group.style.filters);
        // Filters can change the area an image covers, so the part taken before them no longer
        // fits.
        part = image.area();
    }
    // A masked layer whose mask was never drawn shows unmasked; an empty mask hides it.
    const Offscreen* mask = group.hasMask ? &group.mask : nullptr;
    BlendCompositor::composite(context(), image, part, mask, group.style.blend, transform.alpha);
    noteDrawnDevice(part);
}

void Painter::drawPath(const PathList& path, const Matrix& m, double opacity,
                       const std::optional<Rectangle>& deviceReach) {
    // A matrix that cannot be inverted would put the context into a lasting error state and
    // silence all later drawing.
    if (!CairoMatrix::drawable(m)) return;
    const bool reachKnown = deviceReach && !deviceReach->isEmpty();
    if (reachKnown) noteDrawnDevice(PixelRect::enclosing(*deviceReach));
    cairo_t* cr = context();
    cairo_matrix_t matrix = CairoMatrix::from(m);
    cairo_save(cr);
    cairo_transform(cr, &matrix);
    // Comes after cairo_transform, because noteDrawn reads the current matrix. Measuring is
    // skipped when no layer would use the result.
    if (!reachKnown && trackingFrame()) noteDrawn(PathPainter::bounds(path));
    PathPainter(cr, opacity).draw(path);
    cairo_restore(cr);
}

void Painter::drawBitmap(const BitmapData& bitmap, const Matrix& matrix) {
    drawBitmap(bitmap, matrix, smoothing_);
}

void Painter::drawBitmap(const BitmapData& bitmap, const Matrix& matrix, bool smoothing, double opacity) {
    if (!CairoMatrix::drawable(matrix)) return;
    bool blank = bitmap.blank();
    // The matrix takes the bitmap's rectangle to user space only; noteDrawn does the step to
    // device pixels.
    noteDrawn(matrix.transformRect(bitmap.rect()), !blank);
    if (!blank) BitmapPainter::draw(context(), bitmap, matrix, smoothing, opacity);
}

void Painter::drawText(const TextLayout& text, const Matrix& matrix) {
    if (!CairoMatrix::drawable(matrix)) return;
    noteDrawn(matrix.transformRect(text.bounds()));
    text.draw(context(), matrix);
}

void Painter::drawImage(const Offscreen& image, int dx, int dy) {
    if (image.empty()) return;
    const PixelRect& a = image.area();
    noteDrawnDevice({a.x0 + dx, a.y0 + dy, a.x1 + dx, a.y1 + dy});
    cairo_t* cr = context();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // The image's device offset already puts it at its own area, so only the shift is given: an
    // area from 10 to 20 with dx 5 lands on 15 to 25.
    cairo_set_source_surface(cr, image.surface(), dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Painter::drawImage(const Offscreen& image, int dx, int dy, const TileCoverage& coverage) {
    if (image.empty()) return;
    // Coverage is asked in the image's coordinates, so the clip is moved back: 100 to 200 with dx
    // 30 becomes 70 to 170.
    const TileCoverage::Runs runs = coverage.runs(moved(clipExtents(), -dx, -dy));
    if (runs.opaque.empty() && runs.mixed.empty()) return;
    cairo_t* cr = context();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, image.surface(), dx, dy);
    PixelRect painted;
    auto fill = [&](const std::vector<PixelRect>& rects) {
        cairo_new_path(cr);
        for (const auto& r : rects) {
            cairo_rectangle(cr, r.x0 + dx, r.y0 + dy, r.width(), r.height());
            painted = painted.united(moved(r, dx, dy));
        }
        cairo_fill(cr);
    };
    if (!runs.mixed.empty()) fill(runs.mixed);
    if (!runs.opaque.empty()) {
        // Set only after the mixed tiles are painted: copying would replace the backdrop under
        // translucent pixels instead of blending with it. For opaque tiles both give the same
        // result. The restore below resets the operator.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        fill(runs.opaque);
    }
    cairo_restore(cr);
    noteDrawnDevice(painted);
}

}  // namespace runtime
