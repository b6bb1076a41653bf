#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/render/TextFormat.h"
#include "runtime/render/TextMarkup.h"

#include "runtime/render/CairoTypes.h"

#include <memory>
#include <string>

typedef struct _PangoLayout PangoLayout;

namespace runtime {

// None keeps the box as set; the others fit the box to the text, keeping its
// left edge, centre or right edge in place. With word wrap on, only the
// height follows the text.
enum class TextAutoSize { None, Left, Center, Right };

// Lays out and draws plain or marked-up text with Pango inside a text box
// that has a 2-pixel gutter on every side. textWidth/textHeight measure the
// text itself; bounds() is the box after auto-sizing.
class TextLayout {
public:
    static constexpr double kGutter = 2;

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void setText(const std::string& text);
    // Markup that TextMarkup rejects is shown as it was written, as plain text;
    // returns whether the markup was accepted.
    bool setMarkup(const std::string& markup);
    // The characters shown, without markup.
    const std::string& text() const { return styled_.text; }
    // Lays a format over a run of the text (byte offsets, clamped), above the
    // runs already there; paragraph properties (align, leading) stay the layout's.
    void addSpan(const TextFormat& format, size_t start, size_t end);

    const TextFormat& defaultFormat() const { return format_; }
    void setDefaultFormat(const TextFormat& format);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize autoSize);
    // The box as set, before auto-sizing.
    double width() const { return width_; }
    void setWidth(double width);
    double height() const { return height_; }
    void setHeight(double height);

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The box after auto-sizing, in the layout's own coordinates, where the
    // box as set starts at (0, 0).
    Rectangle bounds() const;

    // Draws the text clipped to bounds(), placed by `matrix` in the context's user space.
    void draw(cairo_t* cr, const Matrix& matrix) const;

private:
    PangoLayout* layout() const;
    void invalidate();

    StyledText styled_;
    TextFormat format_;
    bool wordWrap_ = false;
    TextAutoSize autoSize_ = TextAutoSize::None;
    double width_ = 100;
    double height_ = 100;
    mutable PangoLayout* layout_ = nullptr;
};

}  // namespace runtime
