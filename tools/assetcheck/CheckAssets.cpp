// Checks the asset data files as the build step before they are compiled in:
//
//   bixnuna_assetcheck <root> <file>...
//
// Prints every fault as "<file>:<line>: <symbol>: <message>" (file relative
// to <root>) and exits with 1 when there is any.

#include <iostream>

#include "common/DataFiles.h"
#include "runtime/assets/AssetValidator.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bixnuna_assetcheck <root> <file>...\n";
        return 2;
    }
    const auto data = tools::DataFiles::read(argc, argv);
    if (!data) return 1;
    auto result = runtime::AssetValidator::validate(data->files());
    for (const auto& issue : result.issues) std::cerr << issue.text() << "\n";
    if (!result.issues.empty()) {
        std::cerr << result.issues.size() << " fault(s) in the asset data\n";
        return 1;
    }
    return 0;
}
