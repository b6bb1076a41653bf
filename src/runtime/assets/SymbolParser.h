#pragma once

#include <string_view>
#include <vector>

#include "runtime/assets/AssetIssue.h"
#include "runtime/assets/SymbolData.h"

namespace runtime {

// Reads one asset file: an <assets> root holding <clip>, <class>, <placed>,
// <bitmap> and <sound> symbols (assets/README.md describes the form).
// Faults of form (bad XML, unknown elements or attributes, bad values) are
// added to `issues`, each with the file, line and symbol; the symbols read
// are returned either way, so one run reports every fault.
class SymbolParser {
public:
    static std::vector<SymbolData> parse(std::string_view file, std::string_view text,
                                         std::vector<AssetIssue>& issues);
};

}  // namespace runtime
