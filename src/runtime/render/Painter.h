#pragma once

#include "runtime/render/CairoHandles.h"
#include "runtime/render/LayerStyle.h"
#include "runtime/render/Offscreen.h"
#include "runtime/render/PathCommand.h"

#include <optional>
#include <vector>

namespace runtime {

class BitmapData;
class TextLayout;
class TileCoverage;

// Draws onto an image surface through a stack of layers. The bottom of the
// stack is the target itself; pushLayer starts a group that popLayer
// composites with the style's colour transform, filters, mask, opacity and
// blend mode. Draw calls take a matrix relative to the current context's
// user space, which starts as the target's pixel space.
//
//   painter.pushLayer(style);        // style.masked = true when a mask follows
//   ... draw the content ...
//   painter.beginMask();             // only for masked styles
//   ... draw the mask (its alpha clips the content) ...
//   painter.endMask();
//   painter.popLayer();
//
// A layer keeps track of where its draw calls reached and processes only
// that part of its offscreen image; drawing through cairo() directly counts
// as reaching all of it. A layer that received no visible pixels (only
// blank bitmaps, say) is not composited when its style cannot make pixels
// out of transparent ones.
class Painter {
public:
    // The target must outlive the painter.
    explicit Painter(cairo_surface_t* target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The current layer's context, for drawing this class does not offer.
    cairo_t* cairo();
    // The context's user-to-device matrix, which draw matrices are relative to.
    Matrix currentMatrix() const;
    size_t depth() const { return frames_.size() - 1; }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing) { smoothing_ = smoothing; }
    // The device pixels the current layer's clip lets through, at most.
    PixelRect clipExtents() const { return deviceClip(context()); }
    // Clips all further drawing of the current layer to a rectangle of device pixels.
    void clipDevice(const Rectangle& rect);
    // Clips to the union of rectangles of device pixels.
    void clipDevice(const std::vector<PixelRect>& rects);
    // While drawing straight on the target under a clip of several
    // rectangles (the last clipDevice of them there), the one that holds
    // all of `area` (device pixels), if any. Cairo cuts a shape where the
    // union of such rectangles changes width (between overlapping ones),
    // which changes how it samples the rows cut; under the one rectangle
    // that holds it a shape is rasterised as on a whole frame.
    std::optional<PixelRect> clipRectHolding(const Rectangle& area) const;
    // Inside a plain layer: clips to just that rectangle, as one (Cairo keeps
    // the intersection with the other rectangles' union in pieces).
    void clipToTargetRect(const PixelRect& rect);

    void pushLayer(const LayerStyle& style);
    void beginMask();
    void endMask();
    // Throws std::logic_error when no layer (or an unfinished mask) is open.
    void popLayer();

    // `opacity` scales the alpha of solid fills and strokes (see PathPainter).
    // Given where the drawing can reach in device pixels (not empty), a layer
    // takes that instead of measuring the path.
    void drawPath(const PathList& path, const Matrix& matrix, double opacity = 1,
                  const std::optional<Rectangle>& deviceReach = std::nullopt);
    void drawBitmap(const BitmapData& bitmap, const Matrix& matrix);
    void drawBitmap(const BitmapData& bitmap, const Matrix& matrix, bool smoothing, double opacity = 1);
    void drawText(const TextLayout& text, const Matrix& matrix);
    // Paints an offscreen image moved by whole device pixels; given the
    // image's coverage, only its tiles with visible pixels, copying the
    // opaque ones.
    void drawImage(const Offscreen& image, int dx, int dy);
    void drawImage(const Offscreen& image, int dx, int dy, const TileCoverage& coverage);

private:
    enum class Kind { Target, Direct, Group, Mask };
    struct Frame {
        Kind kind = Kind::Target;
        LayerStyle style;
        Offscreen image;
        ContextHandle context;
        cairo_t* cr = nullptr;
        Offscreen mask;
        bool hasMask = false;
        bool visible = true;  // false when the layer lies wholly outside the clip
        PixelRect drawn;      // device pixels the draw calls reached
        bool drawnEverywhere = false;
        bool inked = false;  // a draw call may have left visible pixels
    };

    cairo_t* context() const { return frames_.back().cr; }
    Frame* trackingFrame();
    void noteDrawn(const Rectangle& userRect, bool ink = true);
    void noteDrawnDevice(const PixelRect& area, bool ink = true);
    static PixelRect drawnPart(const Frame& frame, bool wholeArea);
    PixelRect deviceClip(cairo_t* cr) const;
    Frame& openFrame(Kind kind, const PixelRect& area);
    void compositeGroup(Frame& group);

    std::vector<Frame> frames_;
    bool smoothing_ = true;
    std::vector<PixelRect> targetClip_;
};

}  // namespace runtime
