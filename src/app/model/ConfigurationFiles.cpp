/*
 * Answers path queries by linear search for an exact match, over the generated table for the text
 * and over GAME_CONFIGS for the game test.
 */
#include "app/model/ConfigurationFiles.h"

#include <algorithm>

namespace app {

std::optional<std::string_view> ConfigurationFiles::text(std::string_view path) {
    for (const auto& file : all()) {
        if (file.path == path) return file.text;
    }
    return std::nullopt;
}

bool ConfigurationFiles::isGameConfig(std::string_view path) {
    return std::find(GAME_CONFIGS.begin(), GAME_CONFIGS.end(), path) != GAME_CONFIGS.end();
}

}  // namespace app
