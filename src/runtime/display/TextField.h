#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/InteractiveObject.h"
#include "runtime/render/TextFormat.h"
#include "runtime/render/TextLayout.h"

namespace runtime {

// A display object showing text laid out by TextLayout: plain text or the
// markup subset TextMarkup reads (markup it rejects shows as written).
//
// Formats: text set through setText/setHtmlText takes defaultTextFormat;
// setTextFormat reformats the text already there (all of it, or a byte range
// of it, whose character properties it overrides) until the text is set
// again. The box is 100 x 100 until sized; with autoSize other than None the
// box follows the text (keeping its left edge, centre or right edge), and
// with wordWrap on only its height does. width and height set the box rather
// than scaling the field.
class TextField : public InteractiveObject {
public:
    TextField();

    const std::string& text() const { return layout_.text(); }
    void setText(const std::string& text);
    // The markup last set, or the plain text escaped when text was set since.
    const std::string& htmlText() const { return htmlText_; }
    void setHtmlText(const std::string& markup);
    size_t length() const { return text().size(); }

    const TextFormat& defaultTextFormat() const { return defaultTextFormat_; }
    void setDefaultTextFormat(const TextFormat& format) { defaultTextFormat_ = format; }
    // The format of the whole text (markup runs aside).
    const TextFormat& getTextFormat() const { return layout_.defaultFormat(); }
    void setTextFormat(const TextFormat& format);
    void setTextFormat(const TextFormat& format, size_t beginIndex, size_t endIndex);
    uint32_t textColor() const { return layout_.defaultFormat().color; }
    void setTextColor(uint32_t rgb);

    TextAutoSize autoSize() const { return layout_.autoSize(); }
    void setAutoSize(TextAutoSize autoSize);
    bool wordWrap() const { return layout_.wordWrap(); }
    void setWordWrap(bool wrap);
    // Whether typing may add lines; text set by code shows its line breaks
    // either way (this runtime has no text input, so the flag is only kept).
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }

    double textWidth() const { return layout_.textWidth(); }
    double textHeight() const { return layout_.textHeight(); }
    int numLines() const { return layout_.numLines(); }

    void setWidth(double v) override;
    void setHeight(double v) override;

    Rectangle contentBounds(bool includeStrokes) const override;
    bool hitTestContent(const Point& local) const override;

    // For the renderer: the laid-out text and a stamp that changes with it.
    const TextLayout& layout() const { return layout_; }
    uint64_t revision() const { return revision_; }

private:
    void changed();

    TextLayout layout_;
    TextFormat defaultTextFormat_;
    std::string htmlText_;
    bool multiline_ = false;
    bool selectable_ = true;
    uint64_t revision_ = 0;
};

}  // namespace runtime
