/*
 * Lays out styled text with Pango, measures it and draws it with Cairo. Setters store the text,
 * spans, format and box, and those that affect line layout drop the cached PangoLayout. The next
 * measurement or draw rebuilds it through layout(), so several changes in a row cost one rebuild.
 * Pango works in integer units of 1/PANGO_SCALE pixel, and sizes are converted on the way in and
 * out. Span offsets count bytes of the stored text, not characters.
 */
#include "runtime/render/TextLayout.h"

#include <cairo.h>

#include "runtime/render/CairoMatrix.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace runtime {

namespace {

// One Pango context for all layouts, with hinting off so that measurements
// do not depend on the scale the text is drawn at.
PangoContext* sharedContext() {
    // Built on the first call and kept for the life of the process; callers borrow it and must not
    // unref it.
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        return c;
    }();
    return context;
}

// With PANGO_SCALE at 1024, 1.5 pixels become 1536 units.
int pangoUnits(double pixels) { return static_cast<int>(std::lround(pixels * PANGO_SCALE)); }

// The caller frees the result. An absolute size is in pixels, so no screen resolution enters into
// it. Sizes below 1, zero and negatives included, are raised to 1, and an empty family name falls
// back to the default one.
PangoFontDescription* describe(const TextFormat& format) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, format.font.empty() ? "DejaVu Sans" : format.font.c_str());
    pango_font_description_set_absolute_size(font, std::max(1.0, format.size) * PANGO_SCALE);
    pango_font_description_set_weight(font, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return font;
}

// Covers the bytes from start up to, but not including, end. The list takes ownership of the
// attribute, so callers must not free it.
void insert(PangoAttrList* list, PangoAttribute* attribute, size_t start, size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

// Widens an 8-bit channel to Pango's 16 bits. Multiplying by 257 maps 0xFF exactly to 0xFFFF; for
// 0x336699 with shift 8, 0x66 becomes 0x6666.
guint16 colourChannel(uint32_t rgb, int shift) { return static_cast<guint16>(((rgb >> shift) & 0xFF) * 257); }

PangoAttrList* attributesFor(const StyledText& styled, const TextFormat& format) {
    PangoAttrList* list = pango_attr_list_new();
    // Inserted before the spans: Pango puts attributes with equal starts in order of insertion, so
    // a span starting at 0 can still switch this underline off.
    if (format.underline)
        insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, styled.text.size());
    for (const auto& span : styled.spans) {
        // An unset field adds no attribute, which leaves the default format in force there; a
        // field set to false actively overrides it.
        if (span.bold)
            insert(list, pango_attr_weight_new(*span.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL),
                   span.start, span.end);
        if (span.italic)
            insert(list, pango_attr_style_new(*span.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL),
                   span.start, span.end);
        if (span.underline) {
            insert(list,
                   pango_attr_underline_new(*span.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE),
                   span.start, span.end);
        }
        if (span.color) {
            uint32_t c = *span.color;
            insert(list,
                   pango_attr_foreground_new(colourChannel(c, 16), colourChannel(c, 8), colourChannel(c, 0)),
                   span.start, span.end);
        }
        if (span.size)
            insert(list, pango_attr_size_new_absolute(pangoUnits(*span.size)), span.start, span.end);
        if (span.font) insert(list, pango_attr_family_new(span.font->c_str()), span.start, span.end);
    }
    return list;
}

// Justify maps to left here, because Pango turns justification on by a separate switch, set in
// layout().
PangoAlignment pangoAlignment(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return PANGO_ALIGN_CENTER;
        case TextAlign::Right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

// The share of the spare width that goes to the left of unwrapped text: with 100 pixels of room
// and 60 of text, centring shifts it by 20 and right alignment by 40.
double alignFactor(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return 0.5;
        case TextAlign::Right:
            return 1;
        default:
            return 0;
    }
}

// Pango reads the system's font configuration and opens a face the first
// time text is measured, about 10 ms in all. Done when the first text is
// made, that wait stays out of the frame that first shows one.
void openDefaultFaces() {
    for (bool bold : {false, true}) {
        TextFormat format;
        format.bold = bold;
        PangoLayout* layout = pango_layout_new(sharedContext());
        PangoFontDescription* font = describe(format);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, "Aa", -1);
        PangoRectangle logical;
        // Pango lays text out lazily; asking for the extents is what makes it load the face.
        pango_layout_get_extents(layout, nullptr, &logical);
        g_object_unref(layout);
    }
}

}  // namespace

TextLayout::TextLayout() {
    // A function-local static, so only the first layout made in the process pays for opening the
    // faces.
    static const bool opened = (openDefaultFaces(), true);
    (void)opened;
}

TextLayout::~TextLayout() { invalidate(); }

// Clearing the pointer makes layout() build anew, and keeps a second call from releasing the same
// layout twice.
void TextLayout::invalidate() {
    if (layout_) g_object_unref(layout_);
    layout_ = nullptr;
}

void TextLayout::setText(const std::string& text) {
    styled_ = {text, {}};
    invalidate();
}

// Markup that does not parse is shown literally, as plain text without spans, and the result is
// false.
bool TextLayout::setMarkup(const std::string& markup) {
    auto parsed = TextMarkup::parse(markup);
    styled_ = parsed ? std::move(*parsed) : StyledText{markup, {}};
    invalidate();
    // Moving the contents out leaves the optional engaged, so this still tells whether parsing
    // succeeded.
    return parsed.has_value();
}

void TextLayout::addSpan(const TextFormat& format, size_t start, size_t end) {
    // In a text of 5 bytes, a span from 3 to 99 becomes 3 to 5, and one starting at 5 is ignored.
    end = std::min(end, styled_.text.size());
    if (start >= end) return;
    // Every character field is set, so the span overrides the whole default character format;
    // alignment and leading still come from the default format.
    styled_.spans.push_back({start, end, format.bold, format.italic, format.underline, format.color, format.size,
                             format.font});
    invalidate();
}

void TextLayout::setDefaultFormat(const TextFormat& format) {
    format_ = format;
    invalidate();
}

void TextLayout::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    invalidate();
}

// Only bounds() reads this, so the cached layout stays valid; the same goes for the height.
void TextLayout::setAutoSize(TextAutoSize autoSize) { autoSize_ = autoSize; }

void TextLayout::setWidth(double width) {
    width_ = std::max(0.0, width);
    invalidate();
}

void TextLayout::setHeight(double height) { height_ = std::max(0.0, height); }

// Returns the cached layout, which this object owns. Anything new that is read here needs a setter
// that calls invalidate().
PangoLayout* TextLayout::layout() const {
    if (layout_) return layout_;
    layout_ = pango_layout_new(sharedContext());
    pango_layout_set_text(layout_, styled_.text.data(), static_cast<int>(styled_.text.size()));
    PangoFontDescription* font = describe(format_);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    PangoAttrList* attributes = attributesFor(styled_, format_);
    // The layout takes its own reference to the list, so the one held here is released right
    // after.
    pango_layout_set_attributes(layout_, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_spacing(layout_, pangoUnits(format_.leading));
    pango_layout_set_alignment(layout_, pangoAlignment(format_.align));
    pango_layout_set_justify(layout_, format_.align == TextAlign::Justify);
    if (wordWrap_) {
        // Pango takes a negative width as no wrapping at all, so a box narrower than its two
        // gutters still wraps, at 1 pixel.
        pango_layout_set_width(layout_, pangoUnits(std::max(1.0, width_ - 2 * kGutter)));
        // Breaks between words where it can, and inside a word too long for the line.
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    }
    return layout_;
}

double TextLayout::textWidth() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout(), nullptr, &logical);
    if (styled_.text.empty()) return 0;
    return double(logical.width) / PANGO_SCALE;
}

double TextLayout::textHeight() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout(), nullptr, &logical);
    // Pango gives even an empty text the height of a line; here it counts as zero.
    if (styled_.text.empty()) return 0;
    return double(logical.height) / PANGO_SCALE;
}

int TextLayout::numLines() const { return pango_layout_get_line_count(layout()); }

// Without auto-size the box is exactly as set. With it, wrapped text keeps the set width and takes
// its height from the lines, while unwrapped text shrinks or grows the box both ways.
Rectangle TextLayout::bounds() const {
    if (autoSize_ == TextAutoSize::None) return {0, 0, width_, height_};
    double height = textHeight() + 2 * kGutter;
    if (wordWrap_) return {0, 0, width_, height};
    double width = textWidth() + 2 * kGutter;
    double x = 0;
    // With a set width of 100 and a box of 60, x is 20 when centred and 40 when right-aligned. A
    // box wider than the set width gets a negative x.
    if (autoSize_ == TextAutoSize::Center) x = (width_ - width) / 2;
    if (autoSize_ == TextAutoSize::Right) x = width_ - width;
    return {x, 0, width, height};
}

void TextLayout::draw(cairo_t* cr, const Matrix& m) const {
    // Cairo puts a context into a lasting error state when given a matrix it cannot invert, so the
    // matrix is checked before cr is touched.
    if (styled_.text.empty() || !CairoMatrix::drawable(m)) return;
    Rectangle box = bounds();
    PangoLayout* text = layout();
    PangoRectangle logical;
    pango_layout_get_extents(text, nullptr, &logical);
    // Unwrapped text is aligned inside the box by hand: Pango aligns only
    // within the widest line.
    double dx = wordWrap_ ? 0 : (box.width - 2 * kGutter - textWidth()) * alignFactor(format_.align);
    cairo_matrix_t matrix = CairoMatrix::from(m);
    cairo_save(cr);
    cairo_transform(cr, &matrix);
    // The box is laid down after the transform, so the clip scales and turns with the text; the
    // restore at the end lifts it again.
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_move_to(cr, box.x + kGutter + dx - double(logical.x) / PANGO_SCALE, box.y + kGutter);
    // The colour for text whose spans set none; a span's foreground attribute takes precedence
    // when Pango draws.
    uint32_t c = format_.color;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    pango_cairo_show_layout(cr, text);
    cairo_restore(cr);
}

}  // namespace runtime
