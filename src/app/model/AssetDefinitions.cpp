/*
 * Builds a sorted list of named assets from the embedded asset files and compares it with what a
 * library holds. Files are filtered by folder, each is parsed into name and kind pairs, and the
 * result for the compiled-in data is kept for the whole run.
 */
#include "app/model/AssetDefinitions.h"

#include <algorithm>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/xml/XmlElement.h"
#include "runtime/xml/XmlParseError.h"

namespace app {

namespace {

void readFile(const runtime::EmbeddedFile& file, std::vector<CatalogueEntry>& out) {
    runtime::XmlElement document;
    try {
        document = runtime::XmlElement::parse(file.text);
    } catch (const runtime::XmlParseError&) {
        return;  // the asset checker reports it when the build runs
    }
    if (document.name() != "assets") return;
    for (const auto& symbol : document.children()) {
        // Elements whose name is no asset kind are skipped, so they never appear as catalogue
        // names.
        const auto kind = runtime::assetKindFromName(symbol.name());
        if (kind) out.push_back({symbol.attribute("name"), *kind});
    }
}

}  // namespace

const std::vector<CatalogueEntry>& AssetDefinitions::entries() {
    // Read on the first call and then kept, so the returned reference stays valid and later calls
    // parse nothing.
    static const std::vector<CatalogueEntry> table = read(runtime::embeddedAssetFiles());
    return table;
}

std::vector<CatalogueEntry> AssetDefinitions::read(std::span<const runtime::EmbeddedFile> files) {
    std::vector<CatalogueEntry> out;
    for (const auto& file : files) {
        // A path such as "assets/catalogue/x.xml" passes, while "assets/art/x.xml" is left out.
        if (file.path.starts_with(folder)) readFile(file, out);
    }
    // Sorting makes the order independent of the file order. Duplicate names are kept, each as its
    // own entry.
    std::ranges::sort(out, {}, &CatalogueEntry::name);
    return out;
}

std::vector<std::string> AssetDefinitions::unresolved(const runtime::AssetLibrary& library) {
    std::vector<std::string> missing;
    for (const auto& entry : entries()) {
        // One comparison covers both an absent name and a name held as another kind.
        if (library.kind(entry.name) != entry.kind) missing.push_back(entry.name);
    }
    return missing;
}

}  // namespace app
