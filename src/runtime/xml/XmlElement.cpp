/*
 * Wraps pugixml nodes as element handles that share ownership of their document, so a handle keeps
 * the whole tree alive. parse() loads the text, has WellFormedness check it and records where its
 * lines begin, which line() and location() use later. Looking up something absent gives a null
 * element or an empty value, while setAttribute(), copy() and append() throw on a null element.
 */
#include "runtime/xml/XmlElement.h"

#include <algorithm>
#include <stdexcept>

#include <pugixml.hpp>

#include "runtime/xml/WellFormedness.h"
#include "runtime/xml/XmlParseError.h"

namespace runtime {

namespace {

class StringWriter final : public pugi::xml_writer {
public:
    // pugixml may deliver the output in several pieces, so each is appended.
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

// A document that remembers where the lines of its parsed text begin.
struct Document : pugi::xml_document {
    std::string source;
    // Offsets in ascending order, which the binary search in line() needs; empty for documents
    // that were not parsed.
    std::vector<std::ptrdiff_t> lineStarts;
};

std::shared_ptr<Document> newDocument() { return std::make_shared<Document>(); }

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Joins text and CDATA in document order, going down into child elements.
void appendText(pugi::xml_node node, std::string& out) {
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            appendText(child, out);
        }
    }
}

std::string str(std::string_view view) { return std::string(view); }

}  // namespace

// The node pointer is valid only while its document lives, so the two are kept together.
XmlElement::XmlElement(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
    : document_(std::move(document)), node_(node.internal_object()) {}

pugi::xml_node XmlElement::node() const { return pugi::xml_node(node_); }

XmlElement XmlElement::parse(std::string_view text, std::string_view source) {
    auto document = newDocument();
    document->source = source;
    // The fragment option keeps text outside the root for the check below. It also accepts text
    // without any element, hence the separate test for a root.
    auto result = document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment,
                                        pugi::encoding_utf8);
    if (!result) throw XmlParseError(lineAt(text, result.offset), result.description());
    if (auto fault = WellFormedness::check(*document, text)) throw XmlParseError(lineAt(text, fault->offset), fault->reason);
    auto root = document->document_element();
    if (!root) throw XmlParseError(lineAt(text, std::ssize(text)), "No document element found");
    document->lineStarts.push_back(0);
    for (std::ptrdiff_t at = 0; at < std::ssize(text); ++at) {
        if (text[at] == '\n') document->lineStarts.push_back(at + 1);
    }
    return XmlElement(std::move(document), root);
}

XmlElement XmlElement::make(std::string_view name) {
    auto document = newDocument();
    auto node = document->append_child(str(name).c_str());
    return XmlElement(std::move(document), node);
}

std::string XmlElement::name() const { return node().name(); }

int XmlElement::line() const {
    const auto offset = node().offset_debug();
    // Elements that were made or copied have no place in a parsed text and give 0.
    if (isNull() || offset < 0) return 0;
    // The cast relies on every document here coming from newDocument().
    const auto& starts = static_cast<const Document&>(*document_).lineStarts;
    // The number of line starts at or before the offset is the line: with starts 0, 2 and 4,
    // offset 2 gives 2.
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
}

std::string XmlElement::location() const {
    if (isNull()) return {};
    const auto& source = static_cast<const Document&>(*document_).source;
    const int at = line();
    if (at == 0) return source;
    return source.empty() ? "line " + std::to_string(at) : source + ":" + std::to_string(at);
}

std::string XmlElement::text() const {
    std::string out;
    appendText(node(), out);
    return out;
}

std::string XmlElement::xml() const {
    if (isNull()) return {};
    StringWriter writer;
    // Raw format adds no indentation or line breaks of its own.
    node().print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.text);
}

XmlElement XmlElement::child(std::string_view name) const {
    auto found = node().child(str(name).c_str());
    return found ? XmlElement(document_, found) : XmlElement();
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    const auto key = str(name);
    for (auto node : node().children(key.c_str())) out.push_back(XmlElement(document_, node));
    return out;
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    for (auto node : node().children()) {
        // Leaves out text and other nodes that are not elements.
        if (node.type() == pugi::node_element) out.push_back(XmlElement(document_, node));
    }
    return out;
}

XmlElement XmlElement::parent() const {
    auto up = node().parent();
    // The root's parent is the document itself, which is not an element, so the root gives null.
    return up.type() == pugi::node_element ? XmlElement(document_, up) : XmlElement();
}

std::vector<XmlElement::Attribute> XmlElement::attributes() const {
    std::vector<Attribute> out;
    for (auto attr : node().attributes()) out.push_back({attr.name(), attr.value()});
    return out;
}

bool XmlElement::hasAttribute(std::string_view name) const {
    return static_cast<bool>(node().attribute(str(name).c_str()));
}

std::string XmlElement::attribute(std::string_view name) const {
    // A missing attribute gives an empty string, the same as an empty one; hasAttribute() tells
    // them apart.
    return node().attribute(str(name).c_str()).value();
}

void XmlElement::setAttribute(std::string_view name, std::string_view value) {
    requireElement("setAttribute");
    auto key = str(name);
    auto attr = node().attribute(key.c_str());
    // An existing attribute is changed in place and keeps its position; a new one goes last.
    if (!attr) attr = node().append_attribute(key.c_str());
    attr.set_value(str(value).c_str());
}

bool XmlElement::removeAttribute(std::string_view name) {
    return node().remove_attribute(str(name).c_str());
}

XmlElement XmlElement::copy() const {
    requireElement("copy");
    // The copy gets a document of its own, without source or line starts, so its location is
    // empty.
    auto document = newDocument();
    auto copied = document->append_copy(node());
    return XmlElement(std::move(document), copied);
}

XmlElement XmlElement::append(const XmlElement& child) {
    requireElement("append");
    child.requireElement("append");
    // The child is copied and stays where it was; later changes must go through the returned
    // element to show in this tree.
    return XmlElement(document_, node().append_copy(child.node()));
}

bool XmlElement::remove() {
    // True for a root, a null element and one removed before, so a second remove() returns false.
    if (parent().isNull()) return false;
    // Moving the node to the top level of its own document detaches it
    // without freeing it, so every handle to it stays valid.
    document_->append_move(node());
    return true;
}

void XmlElement::requireElement(const char* operation) const {
    // pugixml ignores changes to a null node, so without this the caller would not notice that
    // nothing happened.
    if (isNull()) throw std::logic_error(std::string("XmlElement::") + operation + " on a null element");
}

}  // namespace runtime
