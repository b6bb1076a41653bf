#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace runtime {

// What the parser lets through in text that is not well-formed: a
// duplicate attribute, a second root element, text outside the root, an
// entity that is not one of XML's five (no document declares its own), and
// elements nested deeper than `maxDepth`.
struct XmlFault {
    std::ptrdiff_t offset = 0;  // in the parsed text
    std::string reason;
};

class WellFormedness {
public:
    static constexpr int DEFAULT_MAX_DEPTH = 64;

    // The first fault of `document`, parsed from `text` as a fragment (so
    // that text outside the root is kept to be seen), or none.
    static std::optional<XmlFault> check(const pugi::xml_document& document, std::string_view text,
                                         int maxDepth = DEFAULT_MAX_DEPTH);
};

}  // namespace runtime
