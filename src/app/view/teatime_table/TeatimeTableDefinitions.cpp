/*
 * Holds the constant tables that tie a shelf item to its dragged and stacked art, tab position,
 * burst images and taste group. INGREDIENTS is the full record for an item, and the two map
 * builders read from it. The shorter lists repeat parts of that record by hand, so a change to an
 * ingredient has to be made in both places.
 */
#include "app/view/teatime_table/TeatimeTableDefinitions.h"

namespace app {

using Defs = TeatimeTableDefinitions;

// Tab indices rise by one along the rows, from 50001 for ketchup to 50010 for melon. Sauces use a
// separate layer class once stacked, while the other items use the same class for dragging and
// stacking.
const std::array<Defs::Ingredient, 10> Defs::INGREDIENTS = {{
    {"ingredient_ketchup_8x2x5x10_1", true, "Ingredient_Ketchup", "Ingredient_Layer_Ketchup", 50001,
     {"ParticleKetchup1", "ParticleKetchup2"}, false},
    {"ingredient_lettuce_9x3x6x1_2", false, "Ingredient_Lettuce", "Ingredient_Lettuce", 50002,
     {"ParticleLettuce1", "ParticleLettuce2"}, false},
    {"ingredient_jam_9x4x6x2_3", true, "Ingredient_Jam", "Ingredient_Layer_Jam", 50003,
     {"ParticleJam1", "ParticleJam2"}, true},
    {"ingredient_radish_10x5x7x3_4", false, "Ingredient_Radish", "Ingredient_Radish", 50004,
     {"ParticleRaddish1", "ParticleRaddish2"}, false},
    {"ingredient_cheese_1x6x8x4_5", false, "Ingredient_Cheese", "Ingredient_Cheese", 50005,
     {"ParticleCheese1", "ParticleCheese2"}, false},
    {"ingredient_onion_2x7x9x5_6", false, "Ingredient_Onion", "Ingredient_Onion", 50006,
     {"ParticleOnion1", "ParticleOnion2"}, false},
    {"ingredient_pineapple_4x8x10x6_7", false, "Ingredient_Pineapple", "Ingredient_Pineapple", 50007,
     {"ParticlePineapple1", "ParticlePineapple2"}, true},
    {"ingredient_peanutbutter_5x9x11x7_8", true, "Ingredient_Peanut_Butter", "Ingredient_Layer_Peanut_Butter",
     50008, {"ParticlePeanutButter1", "ParticlePeanutButter2"}, true},
    {"ingredient_chocolate_6x10x11x8_9", false, "Ingredient_Chocolate", "Ingredient_Chocolate", 50009,
     {"ParticleChocolate1", "ParticleChocolate2"}, true},
    {"ingredient_melon_7x1x11x9_10", false, "Ingredient_Melon", "Ingredient_Melon", 50010,
     {"ParticleMelon1", "ParticleMelon2"}, true},
}};

namespace {

// These repeat the shelfLabel strings of INGREDIENTS. Labels are compared as whole strings, so a
// spelling that differs in one place would stop an item from matching.
constexpr const char* KETCHUP = "ingredient_ketchup_8x2x5x10_1";
constexpr const char* LETTUCE = "ingredient_lettuce_9x3x6x1_2";
constexpr const char* JAM = "ingredient_jam_9x4x6x2_3";
constexpr const char* RADISH = "ingredient_radish_10x5x7x3_4";
constexpr const char* CHEESE = "ingredient_cheese_1x6x8x4_5";
constexpr const char* ONION = "ingredient_onion_2x7x9x5_6";
constexpr const char* PINEAPPLE = "ingredient_pineapple_4x8x10x6_7";
constexpr const char* PEANUTBUTTER = "ingredient_peanutbutter_5x9x11x7_8";
constexpr const char* CHOCOLATE = "ingredient_chocolate_6x10x11x8_9";
constexpr const char* MELON = "ingredient_melon_7x1x11x9_10";

}  // namespace

// The seven items that are not sauces, in table order. Entry i here belongs to entry i of
// DRAGGABLE_INGREDIENTS: index 4 is PINEAPPLE and "Ingredient_Pineapple".
const std::array<std::string, 7> Defs::SHELF_INGREDIENTS = {LETTUCE, RADISH,    CHEESE, ONION,
                                                            PINEAPPLE, CHOCOLATE, MELON};
const std::array<std::string, 7> Defs::DRAGGABLE_INGREDIENTS = {
    "Ingredient_Lettuce",   "Ingredient_Radish",    "Ingredient_Cheese", "Ingredient_Onion",
    "Ingredient_Pineapple", "Ingredient_Chocolate", "Ingredient_Melon"};
// Index 0 is ketchup, 1 is jam and 2 is peanut butter, here and in the four sauce lists that
// follow. Inserting a sauce means adding an entry at the same index in all five.
const std::array<std::string, 3> Defs::SHELF_SAUCE_INGREDIENTS = {KETCHUP, JAM, PEANUTBUTTER};
const std::array<std::string, 3> Defs::DRAGGABLE_SAUCE_INGREDIENTS = {"Ingredient_Ketchup", "Ingredient_Jam",
                                                                      "Ingredient_Peanut_Butter"};
const std::array<std::string, 3> Defs::SAUCE_LAYER_INGREDIENTS = {
    "Ingredient_Layer_Ketchup", "Ingredient_Layer_Jam", "Ingredient_Layer_Peanut_Butter"};
const std::array<uint32_t, 3> Defs::SAUCE_SPLOOGE_COLOURS = {0xFFDE4B43, 0xFFE65798, 0xFFD7851F};
const std::array<uint32_t, 3> Defs::SAUCE_SPLOOGE_HIGHLIGHT_COLOURS = {0x00C33831, 0x00D33761, 0x00AD6724};
// Together the two taste lists cover the ten ingredients once each and agree with the sweet flag
// in INGREDIENTS. The friend's reaction is counted from these lists, not from the flag, so
// changing the flag alone has no effect on it.
const std::array<std::string, 5> Defs::INGREDIENTS_SWEET = {JAM, PEANUTBUTTER, MELON, PINEAPPLE, CHOCOLATE};
const std::array<std::string, 5> Defs::INGREDIENTS_SAVOURY = {RADISH, KETCHUP, CHEESE, ONION, LETTUCE};

// Covers sauces too, as it walks the whole table. The map sorts by label, so iterating it does not
// give tab order: cheese, with 50005, comes first.
std::map<std::string, int> Defs::tabIndeciesByShelfItem() {
    std::map<std::string, int> byLabel;
    for (const auto& ingredient : INGREDIENTS) byLabel[ingredient.shelfLabel] = ingredient.tabIndex;
    return byLabel;
}

// Turns the two-element array into a pair, so the onion label gives "ParticleOnion1" and
// "ParticleOnion2".
std::map<std::string, std::pair<std::string, std::string>> Defs::particleRefsByShelfItem() {
    std::map<std::string, std::pair<std::string, std::string>> byLabel;
    for (const auto& ingredient : INGREDIENTS)
        byLabel[ingredient.shelfLabel] = {ingredient.particleClasses[0], ingredient.particleClasses[1]};
    return byLabel;
}

}  // namespace app
