#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/AssetKind.h"
#include "runtime/assets/EmbeddedFile.h"

namespace runtime {
class AssetLibrary;
}

namespace app {

// One named asset of the catalogue and the kind it must have.
struct CatalogueEntry {
    std::string name;
    runtime::AssetKind kind;
    bool operator==(const CatalogueEntry&) const = default;
};

// The catalogue of the assets that configurations and code find by name.
// Its one table is the asset data itself: every symbol defined in a file
// under assets/catalogue/ is a catalogue name, its element its kind. Art
// that only those symbols place lives elsewhere (assets/art/) and is not
// listed.
class AssetDefinitions {
public:
    static constexpr std::string_view folder = "assets/catalogue/";

    // The catalogue of the data compiled into the program, by name.
    static const std::vector<CatalogueEntry>& entries();
    // The catalogue symbols of the given files, by name.
    static std::vector<CatalogueEntry> read(std::span<const runtime::EmbeddedFile> files);
    // The catalogue names that the library lacks or holds as another kind.
    static std::vector<std::string> unresolved(const runtime::AssetLibrary& library);
};

}  // namespace app
