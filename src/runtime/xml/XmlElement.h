#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The parser's types, declared only: its header stays out of every file that
// reads XML through this class.
namespace pugi {
class xml_document;
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace runtime {

// An element of an XML document, handled by value. Every element keeps its
// document alive, so an element stays valid after the variable that held the
// parsed document has gone. Copies of an XmlElement name the same node; use
// copy() for a separate deep copy, which lives in a home document of its own.
//
// A default-constructed element is null: it reads as empty (no name, no
// children, no attributes) and refuses changes.
class XmlElement {
public:
    struct Attribute {
        std::string name;
        std::string value;
        bool operator==(const Attribute&) const = default;
    };

    XmlElement() = default;

    // The root element of `text`; throws XmlParseError with the line and the
    // reason when the text is not well-formed or holds no element. `source`
    // names the text ("config/config_hub.xml") for location().
    static XmlElement parse(std::string_view text, std::string_view source = {});
    // A new element named `name`, alone in a new home document.
    static XmlElement make(std::string_view name);

    bool isNull() const { return !node_; }
    explicit operator bool() const { return !isNull(); }

    std::string name() const;
    // The line of the parsed text the element starts on, from 1; 0 for an
    // element made in code or copied into another document.
    int line() const;
    // Where the element was written, for messages: "config/config_hub.xml:17",
    // "line 17" for a text parsed without a source, the source alone for an
    // element without a line, "" when nothing is known.
    std::string location() const;
    // The text of every text and CDATA node below the element, in document order.
    std::string text() const;
    // The whole element as compact XML on one line, without a declaration:
    // <scene sceneID="a"><view id="mainView"/></scene>
    std::string xml() const;

    // The first child element named `name`, or a null element.
    XmlElement child(std::string_view name) const;
    std::vector<XmlElement> children(std::string_view name) const;
    std::vector<XmlElement> children() const;
    // The element's parent element, or a null element for a root or a
    // removed element.
    XmlElement parent() const;

    std::vector<Attribute> attributes() const;
    bool hasAttribute(std::string_view name) const;
    // The attribute's text; the empty text when it is absent.
    std::string attribute(std::string_view name) const;
    // Replaces the value in place, or appends the attribute after the others.
    void setAttribute(std::string_view name, std::string_view value);
    // Returns false when there was no such attribute.
    bool removeAttribute(std::string_view name);

    // A deep copy in a new home document.
    XmlElement copy() const;
    // Appends a deep copy of `child` as the last child of this element (an
    // element of another document is imported) and returns the appended
    // element, which belongs to this element's document.
    XmlElement append(const XmlElement& child);
    // Takes the element out of its parent. The element and its subtree stay
    // valid and can still be read, copied or appended elsewhere. Returns false
    // when it had no parent element.
    bool remove();

    // True when both name the same node of the same document.
    bool isSameNode(const XmlElement& other) const { return node_ == other.node_; }

private:
    XmlElement(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node);
    void requireElement(const char* operation) const;
    pugi::xml_node node() const;

    std::shared_ptr<pugi::xml_document> document_;
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace runtime
