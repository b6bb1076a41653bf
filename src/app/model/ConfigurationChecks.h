#pragma once

namespace cranix {
class ConfigurationCheck;
}

namespace app {

// Adds to the build's configuration check what the application reads
// outside the scene tree: the hub's web links, its adult-gate questions
// (checked as BixNunaConfig reads them) and its localUI element. The
// classes' own checks come with registerShellClasses().
void addConfigurationChecks(cranix::ConfigurationCheck& check);

}  // namespace app
