#pragma once

#include <span>
#include <vector>

#include "runtime/assets/AssetIssue.h"
#include "runtime/assets/EmbeddedFile.h"
#include "runtime/assets/SymbolData.h"

namespace runtime {

struct ValidatedAssets {
    std::vector<SymbolData> symbols;
    std::vector<AssetIssue> issues;  // empty when the data is sound
};

// Checks asset data before anything is built from it: the form of every
// file, then the symbols against each other. Every referenced symbol
// exists and is a display symbol, and no symbol contains itself; names
// are unique; labels are unique and lie on frames of their clip; instance
// names are unique on every frame; spans, keyframes and frame actions lie
// within the frame count; goto targets and dispatch targets exist; bitmaps
// have a size; sounds have a positive duration and the frequencies their
// recipe needs. Each issue names the file, the line and the symbol.
class AssetValidator {
public:
    // With `crossCheck` false only the form of each file is checked, for
    // data the build has validated already.
    static ValidatedAssets validate(std::span<const EmbeddedFile> files, bool crossCheck = true);
    static std::vector<AssetIssue> check(const std::vector<SymbolData>& symbols);
};

}  // namespace runtime
