/*
 * Compares the configuration texts compiled into the program with the XML files in the project's
 * config directory. The comparison covers paths and contents in both directions, so a file added,
 * removed or edited on one side only makes it fail.
 */
#include "app/model/ConfigurationFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

// The project root, found from this file's place in tests/app/model.
fs::path projectRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path(); }

std::map<std::string, std::string> filesOnDisk() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(projectRoot() / "config")) {
        if (entry.path().extension() != ".xml") continue;
        // Binary mode keeps line ends as they are on disk, which a comparison of exact text needs.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The key has the form of the compiled-in paths, "config/" and the file name.
        files["config/" + entry.path().filename().string()] = text.str();
    }
    return files;
}

TEST(ConfigurationFiles, EveryFileIsCompiledInWithItsExactText) {
    std::map<std::string, std::string> compiled;
    for (const auto& file : ConfigurationFiles::all()) compiled[std::string(file.path)] = std::string(file.text);
    const auto onDisk = filesOnDisk();
    // Without this check two empty maps would compare equal and the test would pass having
    // compared nothing.
    ASSERT_TRUE(onDisk.contains(std::string(ConfigurationFiles::HUB_CONFIG)));
    EXPECT_EQ(compiled, onDisk);
}

TEST(ConfigurationFiles, LooksTextUpByPath) {
    EXPECT_TRUE(ConfigurationFiles::text(ConfigurationFiles::HUB_CONFIG).has_value());
    EXPECT_FALSE(ConfigurationFiles::text("config/no_such_file.xml").has_value());
    EXPECT_TRUE(ConfigurationFiles::isGameConfig("config/config_trolley_run.xml"));
    // The hub's file has a text but is not a game configuration, so the two lookups differ for it.
    EXPECT_FALSE(ConfigurationFiles::isGameConfig(ConfigurationFiles::HUB_CONFIG));
}

}  // namespace
}  // namespace app
