#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "runtime/assets/AssetIssue.h"

namespace runtime {

// The file being read, the symbol being read and the faults found so far.
// Lines come from the nodes' offsets in the parsed text.
class ParseContext {
public:
    ParseContext(std::string file, std::string_view text, std::vector<AssetIssue>& issues);

    const std::string& file() const { return file_; }
    int lineAt(std::ptrdiff_t offset) const;
    SourceRef at(const pugi::xml_node& node) const;

    void setSymbol(std::string name) { symbol_ = std::move(name); }
    const std::string& symbol() const { return symbol_; }

    void fail(const pugi::xml_node& node, std::string message);
    void fail(const SourceRef& source, std::string message);
    size_t issueCount() const { return issues_.size(); }

private:
    std::string file_;
    std::vector<std::ptrdiff_t> lineStarts_;
    std::string symbol_;
    std::vector<AssetIssue>& issues_;
};

}  // namespace runtime
