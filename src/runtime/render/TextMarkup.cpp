/*
 * Turns a markup string into plain text plus a list of formatted runs, or into nothing if any part
 * is not accepted. The string is first made valid XML and wrapped in one root element, then
 * pugixml parses it and a recursive reader walks the tree in document order. The reader appends to
 * a single shared result, so the text length at any moment is the byte offset of what comes next.
 * A false from any depth travels straight up, and the partly filled result is dropped.
 */
#include "runtime/render/TextMarkup.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

namespace runtime {

namespace {

std::optional<uint32_t> parseColour(const char* value) {
    if (value[0] != '#' || std::strlen(value) != 7) return std::nullopt;
    uint32_t rgb = 0;
    auto [end, error] = std::from_chars(value + 1, value + 7, rgb, 16);
    // Parsing stops at the first character that is not a hex digit, so "#12G456" ends early and is
    // rejected here.
    if (error != std::errc() || end != value + 7) return std::nullopt;
    return rgb;
}

std::optional<double> parseSize(const char* value) {
    double size = 0;
    const char* last = value + std::strlen(value);
    auto [end, error] = std::from_chars(value, last, size);
    // Written as !(size > 0) so that NaN, which from_chars can read, fails as well; infinity fails
    // the upper limit.
    if (error != std::errc() || end != last || !(size > 0) || size > 1000) return std::nullopt;
    return size;
}

class Reader {
public:
    bool readChildren(const pugi::xml_node& node) {
        for (const auto& child : node.children()) {
            if (!read(child)) return false;
        }
        return true;
    }

    StyledText result;

private:
    bool read(const pugi::xml_node& node) {
        switch (node.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                result.text += node.value();
                return true;
            case pugi::node_element:
                return readElement(node);
            default:
                return false;
        }
    }

    bool readElement(const pugi::xml_node& node) {
        std::string name = node.name();
        if (name == "br") {
            result.text += '\n';
            return !node.first_attribute() && !node.first_child();
        }
        if (name == "p") {
            if (node.first_attribute() || !readChildren(node)) return false;
            // The break separates and does not terminate: "<p>a</p><p>b</p>" gives "a\nb", with no
            // empty line at the end.
            if (node.next_sibling()) result.text += '\n';
            return true;
        }
        TextSpan span;
        if (name == "b") {
            span.bold = true;
        } else if (name == "i") {
            span.italic = true;
        } else if (name == "u") {
            span.underline = true;
        } else if (name != "font" || !readFontAttributes(node, span)) {
            return false;
        }
        if (name != "font" && node.first_attribute()) return false;
        // The span is stored before its children are read, which puts outer spans ahead of inner
        // ones. It is kept by index because nested elements push to the same vector and may move
        // its storage. For "a<b>b<i>c</i></b>" the text is "abc", with bold over 1 to 3 and italic
        // over 2 to 3.
        size_t index = result.spans.size();
        span.start = result.text.size();
        result.spans.push_back(span);
        if (!readChildren(node)) return false;
        result.spans[index].end = result.text.size();
        return true;
    }

    static bool readFontAttributes(const pugi::xml_node& node, TextSpan& span) {
        for (const auto& attribute : node.attributes()) {
            std::string name = attribute.name();
            if (name == "color") {
                span.color = parseColour(attribute.value());
                if (!span.color) return false;
            } else if (name == "size") {
                span.size = parseSize(attribute.value());
                if (!span.size) return false;
            } else if (name == "face") {
                span.font = attribute.value();
            } else {
                return false;
            }
        }
        return true;
    }
};

// HTML habits XML does not allow: a bare <br> and the &nbsp; entity.
std::string asXml(const std::string& markup) {
    std::string out;
    out.reserve(markup.size() + 16);
    for (size_t i = 0; i < markup.size();) {
        if (markup.compare(i, 4, "<br>") == 0) {
            out += "<br/>";
            i += 4;
        } else if (markup.compare(i, 6, "&nbsp;") == 0) {
            out += "&#160;";
            i += 6;
        } else {
            out += markup[i++];
        }
    }
    return out;
}

}  // namespace

std::optional<StyledText> TextMarkup::parse(const std::string& markup) {
    std::string wrapped = "<markup>" + asXml(markup) + "</markup>";
    pugi::xml_document document;
    auto parsed =
        document.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) return std::nullopt;
    pugi::xml_node root = document.first_child();
    if (root.next_sibling()) return std::nullopt;  // markup that closed the wrapper early
    Reader reader;
    if (!reader.readChildren(root)) return std::nullopt;
    return std::move(reader.result);
}

}  // namespace runtime
