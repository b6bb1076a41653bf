#pragma once

#include <span>
#include <string_view>

namespace runtime {

// A data file compiled into the binary: its path below the project
// root (e.g. "assets/samples/SampleButton.xml") and its whole text.
struct EmbeddedFile {
    std::string_view path;
    std::string_view text;
};

// Every assets/**/*.xml file, in path order; the build generates the table.
std::span<const EmbeddedFile> embeddedAssetFiles();

}  // namespace runtime
