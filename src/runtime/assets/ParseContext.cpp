/*
 * Turns offsets in the text into line numbers and collects the issues found. The constructor
 * indexes the line starts once, so each lookup is a binary search, and issues go into the caller's
 * list, which must outlive this object.
 */
#include "runtime/assets/ParseContext.h"

#include <algorithm>

namespace runtime {

ParseContext::ParseContext(std::string file, std::string_view text, std::vector<AssetIssue>& issues)
    : file_(std::move(file)), issues_(issues) {
    lineStarts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') lineStarts_.push_back(static_cast<std::ptrdiff_t>(i + 1));
}

int ParseContext::lineAt(std::ptrdiff_t offset) const {
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<int>(after - lineStarts_.begin());
}

SourceRef ParseContext::at(const pugi::xml_node& node) const {
    return {file_, lineAt(node.offset_debug())};
}

void ParseContext::fail(const pugi::xml_node& node, std::string message) { fail(at(node), std::move(message)); }

void ParseContext::fail(const SourceRef& source, std::string message) {
    // Takes the symbol set at this moment, so setSymbol() must come before the symbol's elements
    // are read.
    issues_.push_back({source, symbol_, std::move(message)});
}

}  // namespace runtime
