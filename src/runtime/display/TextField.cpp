/*
 * Passes text, format and box settings on to a TextLayout and keeps the matching markup string
 * beside it. Each setter here ends in changed(), directly or through an overload, so the revision
 * moves with the layout. The text setters load the default format before the text, which replaces
 * one set by setTextFormat.
 */
#include "runtime/display/TextField.h"

#include <cmath>

#include "runtime/display/ContentRevision.h"

namespace runtime {

namespace {

// Working byte by byte is sound for UTF-8, whose multibyte characters contain no ASCII bytes.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '\n': out += "<br/>"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

TextField::TextField() {
    setClassName("TextField");
    layout_.setDefaultFormat(defaultTextFormat_);
    changed();
}

void TextField::changed() {
    revision_ = ContentRevision::next();
    markChanged();
}

void TextField::setText(const std::string& text) {
    layout_.setDefaultFormat(defaultTextFormat_);
    layout_.setText(text);
    htmlText_ = escaped(text);
    changed();
}

void TextField::setHtmlText(const std::string& markup) {
    layout_.setDefaultFormat(defaultTextFormat_);
    layout_.setMarkup(markup);
    htmlText_ = markup;
    changed();
}

void TextField::setTextFormat(const TextFormat& format) {
    layout_.setDefaultFormat(format);
    changed();
}

void TextField::setTextFormat(const TextFormat& format, size_t beginIndex, size_t endIndex) {
    // A range over the whole text replaces the layout's default format instead of adding a span:
    // for length 5, both 0 to 5 and 0 to 9 come here.
    if (beginIndex == 0 && endIndex >= length()) return setTextFormat(format);
    layout_.addSpan(format, beginIndex, endIndex);
    changed();
}

void TextField::setTextColor(uint32_t rgb) {
    TextFormat format = layout_.defaultFormat();
    format.color = rgb & 0xFFFFFF;
    layout_.setDefaultFormat(format);
    changed();
}

void TextField::setAutoSize(TextAutoSize autoSize) {
    layout_.setAutoSize(autoSize);
    changed();
}

void TextField::setWordWrap(bool wrap) {
    layout_.setWordWrap(wrap);
    changed();
}

void TextField::setWidth(double v) {
    double scale = std::abs(scaleX());
    // The layout works in unscaled units: width 200 at scaleX -2 gives a box of 100. A zero scale
    // takes the value as is, avoiding a division by zero.
    layout_.setWidth(scale > 0 ? v / scale : v);
    changed();
}

void TextField::setHeight(double v) {
    double scale = std::abs(scaleY());
    layout_.setHeight(scale > 0 ? v / scale : v);
    changed();
}

Rectangle TextField::contentBounds(bool) const { return layout_.bounds(); }

bool TextField::hitTestContent(const Point& local) const { return layout_.bounds().contains(local.x, local.y); }

}  // namespace runtime
