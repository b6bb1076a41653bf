/*
 * Holds the game ids as compile-time strings, together with an array of them for code that has to
 * walk the whole set.
 */
#pragma once

#include <array>
#include <string_view>

namespace app {

// The game ids that key the game-model registry; each value is its name.
class BixNunaGameDefinitions {
public:
    static constexpr std::string_view GAME_TEATIME_TABLE = "GAME_TEATIME_TABLE";
    static constexpr std::string_view GAME_MUSICAL_GARDEN = "GAME_MUSICAL_GARDEN";
    static constexpr std::string_view GAME_FLYING_SQUIRREL = "GAME_FLYING_SQUIRREL";
    static constexpr std::string_view GAME_TROLLEY_RUN = "GAME_TROLLEY_RUN";
    static constexpr std::string_view GAME_FLOWER_GRAB = "GAME_FLOWER_GRAB";
    static constexpr std::string_view GAME_BUNGEE_VINE = "GAME_BUNGEE_VINE";

    // Kept by hand next to the constants: a new id also needs an entry here and a larger array
    // size, or loops over ALL pass it by.
    static constexpr std::array<std::string_view, 6> ALL = {GAME_TEATIME_TABLE, GAME_MUSICAL_GARDEN,
                                                            GAME_FLYING_SQUIRREL, GAME_TROLLEY_RUN,
                                                            GAME_FLOWER_GRAB, GAME_BUNGEE_VINE};

    BixNunaGameDefinitions() = delete;
};

}  // namespace app
