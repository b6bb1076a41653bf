#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/BixNunaGameModel.h"

namespace runtime {
class BitmapData;
}

namespace app {

// What the tea-time scenes hand each other and keep across visits: the chosen
// friend, the finished sandwich's picture and fillings, and who has been fed.
// It also decides how a friend likes the sandwich.
class TeatimeTableGameModel : public BixNunaGameModel {
public:
    static constexpr const char* REALLY_UNHAPPY = "reallyUnhappy";
    static constexpr const char* UNHAPPY = "unhappy";
    static constexpr const char* HAPPY = "happy";
    static constexpr const char* REALLY_HAPPY = "reallyHappy";

    const std::string& selectedCharacter() const { return selectedCharacter_; }
    void setSelectedCharacter(std::string id) { selectedCharacter_ = std::move(id); }

    // Shared with whoever shows it: setting it to none never disposes it.
    const std::shared_ptr<runtime::BitmapData>& sandwichBitmapData() const { return sandwichBitmapData_; }
    void setSandwichBitmapData(std::shared_ptr<runtime::BitmapData> image) { sandwichBitmapData_ = std::move(image); }

    int numIngredients() const { return numIngredients_; }
    // Absent until the first save.
    const std::shared_ptr<std::vector<std::string>>& currentIngredientsUsed() const { return ingredientsUsed_; }
    const std::vector<std::string>& fedCharacters() const { return fedCharacters_; }

    // Keeps the list itself (the making scene's own), not a copy; the two
    // breads are not fillings.
    void saveSandwichData(std::shared_ptr<runtime::BitmapData> image, int occupiedSlots,
                          std::shared_ptr<std::vector<std::string>> usedLabels);
    // "reallyUnhappy", "unhappy", "happy" or "reallyHappy" by the share of the
    // fillings the selected friend prefers; records that friend as fed.
    std::string getCharReaction();
    bool bothCharsFed() const;

    // Forgets the picture, the fillings used and who was fed; keeps the
    // chosen friend and the filling count.
    void reset() override;
    void destroy() override;

private:
    std::string selectedCharacter_;
    std::shared_ptr<runtime::BitmapData> sandwichBitmapData_;
    int numIngredients_ = 0;
    std::shared_ptr<std::vector<std::string>> ingredientsUsed_;
    std::vector<std::string> fedCharacters_;
};

}  // namespace app
