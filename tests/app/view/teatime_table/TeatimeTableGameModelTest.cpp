/*
 * Checks the teatime table's model and the ingredient lists behind it. One helper feeds a single
 * sandwich to a fresh model and returns the reaction, so the reaction tests vary just the friend
 * and the fillings. The later model tests keep a model of their own, because they check what it
 * remembers between calls: who has been fed, the picture and the fillings. The last test needs no
 * model and holds the ingredient table against the lists that must match it by label or by index.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "runtime/render/BitmapData.h"

namespace apptest {
namespace {

using app::TeatimeTableDefinitions;
using app::TeatimeTableGameModel;
using Labels = std::vector<std::string>;

const std::string& sweet(int i) { return TeatimeTableDefinitions::INGREDIENTS_SWEET[i]; }
const std::string& savoury(int i) { return TeatimeTableDefinitions::INGREDIENTS_SAVOURY[i]; }

std::string reactionOf(const std::string& character, Labels fillings) {
    TeatimeTableGameModel model;
    model.setSelectedCharacter(character);
    // The count saved is two more than the fillings; the reset test passes 4 for two fillings and
    // reads 2 back. It is worked out before the call below, which moves the list away.
    const int slots = int(fillings.size()) + 2;
    model.saveSandwichData(nullptr, slots, std::make_shared<Labels>(std::move(fillings)));
    return model.getCharReaction();
}

TEST(TeatimeTableGameModel, FourFillingsGiveTheLowerReactionOnEachThreshold) {
    struct Row {
        int preferred;
        const char* reaction;
    };
    // The preferred share runs 0, 0.25, 0.5, 0.75, 1. The three middle rows lie on a boundary and
    // take the reaction below it, so 2 of 4 is still "unhappy".
    for (const Row row : {Row{0, "reallyUnhappy"}, Row{1, "reallyUnhappy"}, Row{2, "unhappy"}, Row{3, "happy"},
                          Row{4, "reallyHappy"}}) {
        Labels forBix, forNuna;
        // The two lists mirror each other: with 3 preferred, Bix gets sweet 0 to 2 and savoury 3,
        // Nuna savoury 0 to 2 and sweet 3.
        for (int i = 0; i < 4; ++i) {
            forBix.push_back(i < row.preferred ? sweet(i) : savoury(i));
            forNuna.push_back(i < row.preferred ? savoury(i) : sweet(i));
        }
        EXPECT_EQ(reactionOf("bix", forBix), row.reaction) << row.preferred << " preferred by Bix";
        EXPECT_EQ(reactionOf("nuna", forNuna), row.reaction) << row.preferred << " preferred by Nuna";
        EXPECT_EQ(reactionOf("", forBix), row.reaction) << "no friend chosen reads as Bix";
    }
}

// An empty sandwich has no share to work out. It reads as "unhappy", one step better than the
// "reallyUnhappy" of four disliked fillings.
TEST(TeatimeTableGameModel, NoFillingsLeaveEitherFriendUnhappy) {
    EXPECT_EQ(reactionOf("bix", {}), "unhappy");
    EXPECT_EQ(reactionOf("nuna", {}), "unhappy");
}

TEST(TeatimeTableGameModel, EveryRepeatOfAFillingCounts) {
    const Labels jamThrice(3, sweet(0));
    EXPECT_EQ(reactionOf("bix", jamThrice), "reallyHappy");
    EXPECT_EQ(reactionOf("nuna", jamThrice), "reallyUnhappy");
}

TEST(TeatimeTableGameModel, EachFriendIsFedOnceAndBothAreNeeded) {
    TeatimeTableGameModel model;
    model.saveSandwichData(nullptr, 3, std::make_shared<Labels>(Labels{sweet(1)}));
    model.setSelectedCharacter("bix");
    const auto first = model.getCharReaction();
    // Asking for the reaction is also what feeds the friend. A second call gives the same answer
    // and adds no second entry.
    EXPECT_EQ(model.getCharReaction(), first);
    EXPECT_EQ(model.fedCharacters(), Labels{"bix"});
    EXPECT_FALSE(model.bothCharsFed());
    model.setSelectedCharacter("nuna");
    // Called for its effect alone: it adds Nuna to the fed list, with the sandwich saved before
    // either friend was chosen.
    model.getCharReaction();
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(model.fedCharacters(), (Labels{"bix", "nuna"}));
    EXPECT_TRUE(model.bothCharsFed());
}

TEST(TeatimeTableGameModel, ResetForgetsTheMealButKeepsTheFriendAndSharesThePicture) {
    TeatimeTableGameModel model;
    const auto picture = std::make_shared<runtime::BitmapData>(4, 4);
    const auto used = std::make_shared<Labels>(Labels{sweet(0), savoury(0)});
    model.setSelectedCharacter("nuna");
    model.saveSandwichData(picture, 4, used);
    EXPECT_EQ(model.currentIngredientsUsed(), used) << "the list itself is kept";
    EXPECT_EQ(model.numIngredients(), 2);
    model.getCharReaction();

    model.reset();
    EXPECT_EQ(model.sandwichBitmapData(), nullptr);
    EXPECT_FALSE(picture->disposed()) << "forgetting the picture leaves it to its other holders";
    // After a reset the getter still gives a list, an empty one and not null.
    EXPECT_TRUE(model.currentIngredientsUsed()->empty());
    EXPECT_FALSE(model.bothCharsFed());
    EXPECT_TRUE(model.fedCharacters().empty());
    EXPECT_EQ(model.selectedCharacter(), "nuna");
    // The count outlasts the emptied list, so it can't be read off the list's size.
    EXPECT_EQ(model.numIngredients(), 2);
}

TEST(TeatimeTableGameModel, DestroyDisposesThePicture) {
    TeatimeTableGameModel model;
    const auto picture = std::make_shared<runtime::BitmapData>(4, 4);
    model.saveSandwichData(picture, 2, std::make_shared<Labels>());
    // Unlike reset, destroy ends the picture for every holder, this test's own pointer included.
    model.destroy();
    EXPECT_TRUE(picture->disposed());
    EXPECT_EQ(model.sandwichBitmapData(), nullptr);
}

TEST(TeatimeTableDefinitions, TheParallelListsStayAligned) {
    using D = TeatimeTableDefinitions;
    const auto tabs = D::tabIndeciesByShelfItem();
    const auto bursts = D::particleRefsByShelfItem();
    ASSERT_EQ(tabs.size(), 10u);
    int order = 0;
    for (const auto& ingredient : D::INGREDIENTS) {
        ++order;
        const std::string label = ingredient.shelfLabel;
        // Positions count from 1, so the fourth ingredient has tab index 50004 and a label ending
        // in "_4".
        EXPECT_EQ(tabs.at(label), 50000 + order) << label;
        EXPECT_EQ(label.substr(label.rfind('_') + 1), std::to_string(order)) << label;
        EXPECT_EQ(bursts.at(label).first, ingredient.particleClasses[0]);
        const auto& solids = D::SHELF_INGREDIENTS;
        const auto& sauces = D::SHELF_SAUCE_INGREDIENTS;
        if (ingredient.sauce) {
            // For a missing label find gives end(), so i becomes the list's length. The fatal
            // assertion then stops the test before i is used to read the parallel lists.
            const auto i = std::find(sauces.begin(), sauces.end(), label) - sauces.begin();
            ASSERT_LT(i, 3) << label;
            EXPECT_EQ(D::DRAGGABLE_SAUCE_INGREDIENTS[i], ingredient.draggedClass);
            EXPECT_EQ(D::SAUCE_LAYER_INGREDIENTS[i], ingredient.stackClass);
            // The main colours carry 0xFF in their top eight bits and the highlights carry 0
            // there, so values can't be moved from one list to the other unchanged.
            EXPECT_EQ(D::SAUCE_SPLOOGE_COLOURS[i] >> 24, 0xFFu);
            EXPECT_EQ(D::SAUCE_SPLOOGE_HIGHLIGHT_COLOURS[i] >> 24, 0u);
        } else {
            const auto i = std::find(solids.begin(), solids.end(), label) - solids.begin();
            ASSERT_LT(i, 7) << label;
            EXPECT_EQ(D::DRAGGABLE_INGREDIENTS[i], ingredient.draggedClass);
        }
        const auto& sweetList = D::INGREDIENTS_SWEET;
        const auto& savouryList = D::INGREDIENTS_SAVOURY;
        const bool isSweet = std::find(sweetList.begin(), sweetList.end(), label) != sweetList.end();
        const bool isSavoury = std::find(savouryList.begin(), savouryList.end(), label) != savouryList.end();
        // Unequal means exactly one is true; a label in both lists or in neither fails.
        EXPECT_NE(isSweet, isSavoury) << label << " is exactly one of sweet and savoury";
    }
    // The burst's name is spelt with a double d, unlike the label, and has to match as it stands.
    EXPECT_EQ(bursts.at("ingredient_radish_10x5x7x3_4").second, "ParticleRaddish2");
}

}  // namespace
}  // namespace apptest
