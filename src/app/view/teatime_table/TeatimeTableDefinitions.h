#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace app {

// The tea-time table's vocabulary: the ten shelf ingredients (skin instance
// name, asset classes, sauce colours, tab index, burst images) and which of
// them are sweet or savoury. The shelf is built from the parallel lists, so
// their orders stay aligned.
struct TeatimeTableDefinitions {
    struct Ingredient {
        const char* shelfLabel;
        bool sauce;
        const char* draggedClass;
        const char* stackClass;
        int tabIndex;
        std::array<const char*, 2> particleClasses;
        bool sweet;
    };

    // In selection (and tab) order.
    static const std::array<Ingredient, 10> INGREDIENTS;

    static constexpr const char* INGREDIENT_BREAD = "Ingredient_Bread";

    static const std::array<std::string, 7> SHELF_INGREDIENTS;
    static const std::array<std::string, 7> DRAGGABLE_INGREDIENTS;
    static const std::array<std::string, 3> SHELF_SAUCE_INGREDIENTS;
    static const std::array<std::string, 3> DRAGGABLE_SAUCE_INGREDIENTS;
    static const std::array<std::string, 3> SAUCE_LAYER_INGREDIENTS;
    static const std::array<uint32_t, 3> SAUCE_SPLOOGE_COLOURS;
    static const std::array<uint32_t, 3> SAUCE_SPLOOGE_HIGHLIGHT_COLOURS;
    static const std::array<std::string, 5> INGREDIENTS_SWEET;
    static const std::array<std::string, 5> INGREDIENTS_SAVOURY;

    // Each call builds a fresh map, keyed by shelf label.
    static std::map<std::string, int> tabIndeciesByShelfItem();
    static std::map<std::string, std::pair<std::string, std::string>> particleRefsByShelfItem();
};

}  // namespace app
