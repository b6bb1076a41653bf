#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "runtime/assets/EmbeddedFile.h"

namespace runtime {
// Every config/*.xml file, in path order; the build generates the table.
std::span<const EmbeddedFile> embeddedConfigFiles();
}  // namespace runtime

namespace app {

// The configuration files compiled into the application, by their path below
// the project root. Nothing is read from disk at run time.
class ConfigurationFiles {
public:
    static constexpr std::string_view HUB_CONFIG = "config/config_hub.xml";
    static constexpr std::string_view BUNGEE_VINE_CONFIG = "config/config_bungee_vine.xml";
    static constexpr std::string_view FLOWER_GRABBER_CONFIG = "config/config_flower_grabber.xml";
    static constexpr std::string_view FLYING_SQUIRREL_CONFIG = "config/config_flying_squirrel.xml";
    static constexpr std::string_view MUSICAL_GARDEN_CONFIG = "config/config_musical_garden.xml";
    static constexpr std::string_view TEATIME_TABLE_CONFIG = "config/config_teatime_table.xml";
    static constexpr std::string_view TROLLEY_RUN_CONFIG = "config/config_trolley_run.xml";

    // The six game configurations in the order of the hub's game buttons.
    static constexpr std::array<std::string_view, 6> GAME_CONFIGS = {
        BUNGEE_VINE_CONFIG, FLOWER_GRABBER_CONFIG, FLYING_SQUIRREL_CONFIG,
        MUSICAL_GARDEN_CONFIG, TEATIME_TABLE_CONFIG, TROLLEY_RUN_CONFIG};

    ConfigurationFiles() = delete;

    static std::span<const runtime::EmbeddedFile> all() { return runtime::embeddedConfigFiles(); }
    // The text compiled in under `path`, or nothing.
    static std::optional<std::string_view> text(std::string_view path);
    static bool isGameConfig(std::string_view path);
};

}  // namespace app
