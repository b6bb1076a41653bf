#pragma once

// The data files a build-time check is given on its command line, read
// whole, with their paths relative to the project root:
//
//   <tool> <root> <file>...

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/assets/EmbeddedFile.h"

namespace tools {

class DataFiles {
public:
    // Nothing, after saying why, when a file cannot be read.
    static std::optional<DataFiles> read(int argc, char** argv) {
        DataFiles data;
        const std::filesystem::path root = argv[1];
        for (int i = 2; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            if (!in) {
                std::cerr << argv[i] << ": cannot read the file\n";
                return std::nullopt;
            }
            std::ostringstream text;
            text << in.rdbuf();
            data.paths_.push_back(std::filesystem::relative(argv[i], root).generic_string());
            data.texts_.push_back(text.str());
        }
        return data;
    }

    // Views of the texts read; valid while this object lives.
    std::vector<runtime::EmbeddedFile> files() const {
        std::vector<runtime::EmbeddedFile> out;
        for (size_t i = 0; i < paths_.size(); ++i) out.push_back({paths_[i], texts_[i]});
        return out;
    }

private:
    std::vector<std::string> paths_, texts_;
};

}  // namespace tools
