/*
 * Reads a whole fixture file into a string, resolving its name against the directory compiled in
 * as BIXNUNA_FIXTURES_DIR.
 */
#include "app/FixtureFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace apptest {

std::string fixtureText(const std::string& name) {
    const auto path = std::filesystem::path(BIXNUNA_FIXTURES_DIR) / name;
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace apptest
