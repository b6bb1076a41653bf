/*
 * Keeps the bitmap's pixels in a Cairo image surface and reports every change of them. Single
 * pixels, fills and copies go straight to the stored words through ImagePixels, while the draw
 * overloads go through a Painter and end in the one that takes a DrawSource. Each writing method
 * calls markChanged, which records the change and then notifies the viewers; the revision kept
 * there also tells blank() when its cached answer is out of date. Once the surface is released, a
 * null surface_ is what turns reads and writes into no-ops.
 */
#include "runtime/render/BitmapData.h"

#include <cairo.h>

#include "runtime/display/ContentRevision.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/ColorTransformer.h"
#include "runtime/render/DisplayCache.h"
#include "runtime/render/DisplayRenderer.h"
#include "runtime/render/ImagePixels.h"
#include "runtime/render/Painter.h"
#include "runtime/render/Premultiply.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace runtime {

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("BitmapData: invalid size");
    surface_.reset(
        cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
    // Cairo reports failure through the surface's status rather than a null pointer, so a size
    // beyond its limits is caught here.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::invalid_argument("BitmapData: cannot create a " + std::to_string(width) + "x" +
                                    std::to_string(height) + " bitmap");
    }
    fillRect(rect(), fillColor);
}

// Turns a caller's colour into the word kept in memory. An opaque bitmap ignores the alpha given
// and stores 255, so 0x00123456 becomes 0xFF123456.
uint32_t BitmapData::storedWord(uint32_t argb) const {
    return transparent_ ? Premultiply::toPremultiplied(argb) : (argb | 0xFF000000u);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!inside(x, y)) return 0;
    ImagePixels pixels(surface_.get());
    return Premultiply::toUnpremultiplied(pixels.word(x, y));
}

bool BitmapData::blank() const {
    if (!surface_) return true;
    if (!transparent_) return false;
    // blankAt_ starts out empty, so the first call scans the pixels. Later calls reuse blank_
    // until a write moves the revision on.
    if (blankAt_ == revision()) return blank_;
    // Pending Cairo drawing has to reach memory before the words are read directly.
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    blank_ = true;
    for (int y = 0; y < height_ && blank_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + long(y) * stride);
        // Only the alpha byte matters, and the outer loop stops after the first row with a visible
        // pixel.
        blank_ = std::all_of(row, row + width_, [](uint32_t word) { return (word >> 24) == 0; });
    }
    blankAt_ = revision();
    return blank_;
}

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (!inside(x, y)) return;
    ImagePixels pixels(surface_.get());
    pixels.setWord(x, y, storedWord(argb));
    markChanged(Rectangle{double(x), double(y), 1, 1});
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (!inside(x, y)) return;
    // The alpha is read back first because setPixel32 replaces the whole pixel. A fully
    // transparent pixel therefore stays transparent whatever colour is given.
    uint32_t alpha = getPixel32(x, y) & 0xFF000000u;
    setPixel32(x, y, alpha | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!surface_) return;
    ImagePixels pixels(surface_.get());
    // Clipping to the surface keeps the row pointers below within the image; a rectangle wholly
    // outside it leaves the loop nothing to do.
    PixelRect area = PixelRect::rounded(r).intersected(pixels.bounds());
    uint32_t word = storedWord(argb);
    for (int y = area.y0; y < area.y1; ++y) std::fill(pixels.row(y) + area.x0, pixels.row(y) + area.x1, word);
    markChanged(area);
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
    if (!surface_ || !source.surface_) return;
    PixelRect from = PixelRect::rounded(sourceRect);
    // The shift is fixed before any clipping, so cutting the source also moves the destination. A
    // source rectangle from x = -2 to 8 copied to x = 0 gives dx = 2; clipped to 0..8, it lands on
    // 2..10.
    int dx = static_cast<int>(std::round(destPoint.x)) - from.x0;
    int dy = static_cast<int>(std::round(destPoint.y)) - from.y0;
    from = from.intersected({0, 0, source.width_, source.height_});
    PixelRect to = PixelRect{from.x0 + dx, from.y0 + dy, from.x1 + dx, from.y1 + dy}.intersected(
        {0, 0, width_, height_});
    if (to.empty()) return;
    markChanged(to);
    // The same bitmap may be both source and destination: walk rows away from the overlap.
    std::vector<uint32_t> line(to.width());
    ImagePixels in(source.surface_.get());
    ImagePixels out(surface_.get());
    // Moving down within one bitmap, the bottom row goes first. With dy = 1, row 3 is read before
    // row 4 is written from it, and only then is row 3 overwritten from row 2.
    bool upwards = dy > 0;
    for (int i = 0; i < to.height(); ++i) {
        int y = upwards ? to.y1 - 1 - i : to.y0 + i;
        const uint32_t* src = in.row(y - dy) + (to.x0 - dx);
        // The row is copied aside first, so a sideways shift within the same row cannot overwrite
        // source pixels still to be read.
        std::memcpy(line.data(), src, line.size() * sizeof(uint32_t));
        uint32_t* dst = out.row(y) + to.x0;
        for (int x = 0; x < to.width(); ++x) {
            // The top byte of an RGB24 word carries no meaning in Cairo, so it is set to 255
            // before the word is used as a colour with alpha.
            uint32_t word = in.opaque() ? (line[x] | 0xFF000000u) : line[x];
            if (mergeAlpha) word = Premultiply::over(word, out.opaque() ? (dst[x] | 0xFF000000u) : dst[x]);
            dst[x] = out.opaque() ? (word | 0xFF000000u) : word;
        }
    }
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& transform) {
    if (!surface_) return;
    // Passing true includes fully transparent pixels, so an alpha offset can make them visible.
    ColorTransformer(transform, true).apply(surface_.get(), PixelRect::rounded(r));
    markChanged(PixelRect::rounded(r));
}

// Returns null for a disposed bitmap. The copy starts with no viewers of its own.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    if (!surface_) return nullptr;
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    copy->copyPixels(*this, rect(), {0, 0});
    return copy;
}

void BitmapData::dispose() {
    surface_.reset();
    width_ = height_ = 0;
    markChanged();
}

void BitmapData::markChanged() {
    changes_.changed();
    markViewers();
}

void BitmapData::markChanged(const Rectangle& area) {
    changes_.changed(area);
    markViewers();
}

// Viewers are held as plain pointers, so each must be removed before it is destroyed.
void BitmapData::markViewers() const {
    for (const DisplayObject* viewer : viewers_) viewer->markChanged();
}

void BitmapData::removeViewer(const DisplayObject& viewer) {
    auto found = std::find(viewers_.begin(), viewers_.end(), &viewer);
    // Erases one entry only: a viewer added twice is still notified until it is removed a second
    // time.
    if (found != viewers_.end()) viewers_.erase(found);
}

void BitmapData::markChanged(const PixelRect& area) {
    markChanged(Rectangle{double(area.x0), double(area.y0), double(area.width()), double(area.height())});
}

void BitmapData::draw(const DrawSource& source, const BitmapDrawOptions& options) {
    if (!surface_ || !source) return;
    Painter painter(surface_.get());
    painter.setSmoothing(options.smoothing);
    if (options.clipRect) painter.clipDevice(*options.clipRect);
    LayerStyle style;
    style.colorTransform = options.colorTransform;
    style.blend = options.blend;
    // The source is painted into a layer, so the colour transform and blend mode belong to the
    // finished picture and not to each shape in it.
    painter.pushLayer(style);
    source(painter, options.matrix);
    painter.popLayer();
    if (options.clipRect) {
        markChanged(*options.clipRect);
    } else {
        // Without a clip the source may have touched any pixel, so the whole bitmap counts as
        // changed.
        markChanged();
    }
}

void BitmapData::draw(const BitmapData& source, const BitmapDrawOptions& options) {
    if (!source.surface_) return;
    // Drawing a bitmap onto itself goes through a clone, because source and target must be
    // different surfaces. The clone has another address, so the nested call does not come back
    // here.
    if (&source == this) {
        auto copy = clone();
        draw(*copy, options);
        return;
    }
    draw([&source](Painter& painter, const Matrix& matrix) { painter.drawBitmap(source, matrix); }, options);
}

// Whether a display tree shows this bitmap's pixels anywhere.
bool BitmapData::shownBy(const DisplayObject& source) const {
    DisplayCache::Record record;
    bool backdropBlend = false;
    DisplayCache::record(source, record, backdropBlend);
    // Compares addresses, so another bitmap with equal pixels does not count. The backdropBlend
    // result is needed for the call but not used.
    for (const auto& node : record)
        if (node.content == this) return true;
    return false;
}

void BitmapData::draw(const DisplayObject& source, const BitmapDrawOptions& options) {
    if (!surface_) return;
    if (shownBy(source)) {  // draw it aside first: Cairo cannot read the surface it writes
        BitmapData aside(width_, height_, true, 0);
        // This pass takes the matrix, clip and smoothing but leaves out the colour transform and
        // blend mode. Those are applied once, when the finished picture is drawn onto this bitmap
        // with matrix and clip reset.
        aside.draw(source, {options.matrix, {}, BlendMode::Normal, options.clipRect, options.smoothing});
        BitmapDrawOptions rest = options;
        rest.matrix = {};
        rest.clipRect.reset();
        draw(aside, rest);
        return;
    }
    draw([&source](Painter& painter, const Matrix& matrix) { DisplayRenderer(painter).drawRoot(source, matrix); },
         options);
}

}  // namespace runtime
