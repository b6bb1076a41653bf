/*
 * Stores the result of sandwich making and turns it into a friend's reaction. saveSandwichData
 * must run before getCharReaction for the rating to mean anything, and setSelectedCharacter
 * decides whose taste is used. Each rating also records the friend as fed, which is what
 * bothCharsFed relies on.
 */
#include "app/view/teatime_table/TeatimeTableGameModel.h"

#include <algorithm>
#include <cmath>

#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "runtime/render/BitmapData.h"
#include "utils/log/Debug.h"

namespace app {

namespace {

template <class List>
int countPreferred(const std::vector<std::string>& used, const List& preferred) {
    // Counts entries, not distinct labels, so jam used twice adds two for a friend who likes sweet
    // things.
    return int(std::count_if(used.begin(), used.end(), [&](const std::string& label) {
        return std::find(preferred.begin(), preferred.end(), label) != preferred.end();
    }));
}

const char* reactionFor(double ratio) {
    // This test has to come first: every comparison with NaN is false, so an empty sandwich would
    // otherwise fall through to "reallyHappy". The upper bounds are inclusive, so 2 of 4 gives
    // "unhappy" and 3 of 4 gives "happy".
    if (std::isnan(ratio)) return TeatimeTableGameModel::UNHAPPY;
    if (ratio <= 0.25) return TeatimeTableGameModel::REALLY_UNHAPPY;
    if (ratio <= 0.5) return TeatimeTableGameModel::UNHAPPY;
    if (ratio <= 0.75) return TeatimeTableGameModel::HAPPY;
    return TeatimeTableGameModel::REALLY_HAPPY;
}

}  // namespace

void TeatimeTableGameModel::saveSandwichData(std::shared_ptr<runtime::BitmapData> image, int occupiedSlots,
                                             std::shared_ptr<std::vector<std::string>> usedLabels) {
    ingredientsUsed_ = std::move(usedLabels);
    sandwichBitmapData_ = std::move(image);
    // Five occupied slots make three fillings.
    numIngredients_ = occupiedSlots - 2;
}

std::string TeatimeTableGameModel::getCharReaction() {
    static const std::vector<std::string> none;
    const auto& used = ingredientsUsed_ ? *ingredientsUsed_ : none;
    // Any id other than "nuna", even an empty one, is rated by the sweet list. For "nuna", cheese,
    // onion and jam give 2 / 3, about 0.67, so "happy".
    const int count = selectedCharacter_ == "nuna" ? countPreferred(used, TeatimeTableDefinitions::INGREDIENTS_SAVOURY)
                                                   : countPreferred(used, TeatimeTableDefinitions::INGREDIENTS_SWEET);
    // 0 / 0 is NaN on purpose: a sandwich without fillings gets its own answer.
    const double ratio = double(count) / double(numIngredients_);
    utils::Debug::debug(" numPreferredIngredsUsed = ", count, " _numIngredients = ", numIngredients_,
                        " ratio = ", ratio);
    // Adding an id once keeps a repeated rating from making one friend count as two in
    // bothCharsFed.
    if (std::find(fedCharacters_.begin(), fedCharacters_.end(), selectedCharacter_) == fedCharacters_.end())
        fedCharacters_.push_back(selectedCharacter_);
    return reactionFor(ratio);
}

bool TeatimeTableGameModel::bothCharsFed() const {
    utils::Debug::debug("num CharsFed = ", fedCharacters_.size());
    return fedCharacters_.size() == 2;
}

void TeatimeTableGameModel::reset() {
    sandwichBitmapData_.reset();
    // Empties the shared list in place, so other holders see it empty as well.
    if (ingredientsUsed_) ingredientsUsed_->clear();
    fedCharacters_.clear();
}

void TeatimeTableGameModel::destroy() {
    // Unlike reset, which just lets go of the picture, this disposes it for everyone still holding
    // it.
    if (sandwichBitmapData_) sandwichBitmapData_->dispose();
    sandwichBitmapData_.reset();
    if (ingredientsUsed_) ingredientsUsed_->clear();
    fedCharacters_.clear();
    BixNunaGameModel::destroy();
}

}  // namespace app
