// Checks the asset data files as the build step before they are compiled in:
//
//   bixnuna_assetcheck <root> <file>...
//
// Prints every fault as "<file>:<line>: <symbol>: <message>" (file relative
// to <root>) and exits with 1 when there is any.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/assets/AssetValidator.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bixnuna_assetcheck <root> <file>...\n";
        return 2;
    }
    fs::path root = argv[1];
    std::vector<std::string> paths, texts;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << argv[i] << ": cannot read the file\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        paths.push_back(fs::relative(argv[i], root).generic_string());
        texts.push_back(text.str());
    }
    std::vector<runtime::EmbeddedFile> files;
    for (size_t i = 0; i < paths.size(); ++i) files.push_back({paths[i], texts[i]});
    auto result = runtime::AssetValidator::validate(files);
    for (const auto& issue : result.issues) std::cerr << issue.text() << "\n";
    if (!result.issues.empty()) {
        std::cerr << result.issues.size() << " fault(s) in the asset data\n";
        return 1;
    }
    return 0;
}
