#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/display/BlendMode.h"
#include "runtime/display/ContentRevision.h"
#include "runtime/render/ImagePixels.h"
#include "runtime/render/CairoHandles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace runtime {

class DisplayObject;
class Painter;

struct BitmapDrawOptions {
    Matrix matrix;
    ColorTransform colorTransform;
    BlendMode blend = BlendMode::Normal;
    std::optional<Rectangle> clipRect;  // in this bitmap's pixels
    bool smoothing = false;
};

// A rectangle of pixels over a Cairo image surface: ARGB32 when transparent,
// RGB24 (always opaque) otherwise. Colours in and out are unpremultiplied
// 0xAARRGGBB; storage is premultiplied, so translucent colours read back
// within rounding. After dispose() the bitmap is empty: reads give 0 and
// writes do nothing.
class BitmapData {
public:
    // Paints a source onto the painter; `matrix` maps the source into the bitmap.
    using DrawSource = std::function<void(Painter& painter, const Matrix& matrix)>;

    // Throws std::invalid_argument for sizes Cairo cannot hold.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return !surface_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    // The pixels. Code that writes them through Cairo directly calls
    // markChanged() afterwards, so cached drawings of this bitmap redraw,
    // or markChanged(area) when the write stayed inside `area` (in this
    // bitmap's pixels): the frames that show the bitmap then redraw only
    // that part of it. The writing methods below report their own areas.
    cairo_surface_t* surface() const { return surface_.get(); }
    // Changes with every write to the pixels (see ContentRevision).
    uint64_t revision() const { return changes_.revision(); }
    void markChanged();
    void markChanged(const Rectangle& area);
    // Where the pixels changed after `revision`; none when not known.
    std::optional<Rectangle> changedSince(uint64_t revision) const { return changes_.changedSince(revision); }

    // The display objects that show these pixels (bitmaps, drawings filling
    // with them): every change of the pixels marks them changed. A viewer
    // is added once for each way it shows the pixels, and removed as often.
    void addViewer(const DisplayObject& viewer) { viewers_.push_back(&viewer); }
    void removeViewer(const DisplayObject& viewer);

    // Whether every pixel is fully transparent, so drawing the bitmap shows
    // nothing. Looked at once per revision.
    bool blank() const;

    uint32_t getPixel(int x, int y) const;
    uint32_t getPixel32(int x, int y) const;
    // Sets the colour and keeps the pixel's alpha.
    void setPixel(int x, int y, uint32_t rgb);
    void setPixel32(int x, int y, uint32_t argb);
    // Replaces (does not blend) every pixel of the rectangle.
    void fillRect(const Rectangle& rect, uint32_t argb);
    // Copies a rectangle of `source` to `destPoint`; with mergeAlpha the source
    // is composited over this bitmap instead of replacing its pixels.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    bool mergeAlpha = false);
    void colorTransform(const Rectangle& rect, const ColorTransform& transform);
    std::shared_ptr<BitmapData> clone() const;
    void dispose();

    void draw(const DrawSource& source, const BitmapDrawOptions& options = {});
    void draw(const BitmapData& source, const BitmapDrawOptions& options = {});
    // Draws a display object's subtree as DisplayRenderer::drawRoot does: the
    // options' matrix in place of the object's own. A tree that shows this
    // very bitmap draws from a copy of it.
    void draw(const DisplayObject& source, const BitmapDrawOptions& options = {});

private:
    uint32_t storedWord(uint32_t argb) const;
    bool shownBy(const DisplayObject& source) const;
    bool inside(int x, int y) const { return surface_ && x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_;
    int height_;
    bool transparent_;
    SurfaceHandle surface_;
    void markChanged(const PixelRect& area);

    void markViewers() const;

    ChangeLog changes_;
    std::vector<const DisplayObject*> viewers_;
    mutable std::optional<uint64_t> blankAt_;  // the revision `blank_` was found for
    mutable bool blank_ = false;
};

}  // namespace runtime
