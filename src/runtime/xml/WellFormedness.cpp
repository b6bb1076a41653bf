/*
 * Finds faults that pugixml accepts, in three passes that stop at the first one. The document's
 * top level is checked for extra roots and stray text, then the element tree for depth and
 * repeated attributes. Entities are checked last and in the raw text, because the parsed tree no
 * longer shows how they were written.
 */
#include "runtime/xml/WellFormedness.h"

#include <array>
#include <cctype>
#include <set>

namespace runtime {

namespace {

bool isBlank(std::string_view text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

std::optional<XmlFault> checkElement(const pugi::xml_node& element, int depth, int maxDepth) {
    // Tested before going into the children, so the recursion itself never goes further than one
    // level past the limit. The root counts as depth 1.
    if (depth > maxDepth)
        return XmlFault{element.offset_debug(), "elements nested deeper than " + std::to_string(maxDepth)};
    // The views point at names held by the document, so nothing is copied.
    std::set<std::string_view> names;
    for (const auto attribute : element.attributes()) {
        if (!names.insert(attribute.name()).second)
            return XmlFault{element.offset_debug(), std::string("duplicate attribute \"") + attribute.name() + "\""};
    }
    for (const auto child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (auto fault = checkElement(child, depth + 1, maxDepth)) return fault;
    }
    return std::nullopt;
}

std::optional<XmlFault> checkTopLevel(const pugi::xml_document& document) {
    bool rootSeen = false;
    for (const auto node : document.children()) {
        if (node.type() == pugi::node_element) {
            if (rootSeen) return XmlFault{node.offset_debug(), "more than one root element"};
            rootSeen = true;
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            // Blank text, such as line breaks around the root, is allowed.
            if (!isBlank(node.value())) return XmlFault{node.offset_debug(), "text outside the root element"};
        }
    }
    return std::nullopt;
}

// The raw text, outside comments, CDATA and processing instructions: every
// entity reference is a character reference or one of the five.
std::optional<XmlFault> checkEntities(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> skipped = {{
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!DOCTYPE", ">"},
    }};
    static constexpr std::array<std::string_view, 5> known = {"lt", "gt", "amp", "apos", "quot"};
    for (size_t i = 0; i < text.size(); ++i) {
        bool skippedHere = false;
        for (const auto& [open, close] : skipped) {
            if (text.substr(i).starts_with(open)) {
                const size_t end = text.find(close, i + open.size());
                // Stops on the last character of the section, and the loop's ++i steps past it:
                // for "<!--a-->" at 0 the close is found at 5, so i becomes 5 + 3 - 1 = 7. An
                // unclosed section ends the scan.
                i = end == std::string_view::npos ? text.size() : end + close.size() - 1;
                skippedHere = true;
                break;
            }
        }
        // `skippedHere` must be tested first, since i may now equal the text's size.
        if (skippedHere || text[i] != '&') continue;
        const size_t end = text.find(';', i);
        // For "&lt;" at 0 the end is 3, which gives "lt". Without a semicolon the name is empty
        // and is reported as a fault.
        const std::string_view name = text.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
        if (name.starts_with('#')) continue;
        bool ok = false;
        for (const auto word : known) ok = ok || name == word;
        if (!ok) return XmlFault{static_cast<std::ptrdiff_t>(i), "undeclared entity \"&" + std::string(name) + ";\""};
    }
    return std::nullopt;
}

}  // namespace

std::optional<XmlFault> WellFormedness::check(const pugi::xml_document& document, std::string_view text, int maxDepth) {
    if (auto fault = checkTopLevel(document)) return fault;
    if (auto root = document.document_element()) {
        if (auto fault = checkElement(root, 1, maxDepth)) return fault;
    }
    return checkEntities(text);
}

}  // namespace runtime
