// Checks the configuration files as the build step before they are compiled
// in, against the application's registered classes and the compiled assets:
//
//   bixnuna_configcheck <root> <file>...
//
// Prints every fault as "<file>:<line>: <element>: <what is wrong>" (file
// relative to <root>) and exits with 1 when there is any. A game adds its
// own checks with its view class (see cranix/check/ViewContract.h).

#include <iostream>

#include "app/ShellClasses.h"
#include "app/model/ConfigurationChecks.h"
#include "common/DataFiles.h"
#include "cranix/check/ConfigurationCheck.h"
#include "cranix/synapta/SynaptaApplication.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bixnuna_configcheck <root> <file>...\n";
        return 2;
    }
    const auto data = tools::DataFiles::read(argc, argv);
    if (!data) return 1;

    runtime::ManualContext context;
    app::registerShellClasses();
    cranix::SynaptaApplication::activateFrameworkClasses();
    cranix::ConfigurationCheck check(runtime::AssetLibrary::builtIn());
    app::addConfigurationChecks(check);
    const auto issues = check.run(data->files());
    for (const auto& issue : issues) std::cerr << issue.text() << "\n";
    if (!issues.empty()) {
        std::cerr << issues.size() << " fault(s) in the configuration\n";
        return 1;
    }
    return 0;
}
