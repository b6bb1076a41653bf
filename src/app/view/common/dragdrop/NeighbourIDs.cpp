/*
 * Splits a text at each 'x' once, at construction, and reads a number from the matching part on
 * each lookup.
 */
#include "app/view/common/dragdrop/NeighbourIDs.h"

#include <array>
#include <cctype>

namespace app {

namespace {

// Empty parts are kept so that later ids hold their positions: "8xx5" gives "8", "" and "5", and
// an empty text gives one empty part.
std::vector<std::string> splitAtX(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == 'x') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The whole number a text begins with (after blanks, with a sign), else 0.
int leadingWholeNumber(const std::string& text) {
    // Reading stops at the first character that is not a digit: " -3b" gives -3 and "b3" gives 0.
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value < 1'000'000'000; ++at)
        value = value * 10 + (text[at] - '0');
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

NeighbourIDs::NeighbourIDs(const std::string& text) : parts_(splitAtX(text)) {}

int NeighbourIDs::at(const std::string& direction) const {
    static const std::array<std::string, 4> directions{"north", "east", "south", "west"};
    for (size_t i = 0; i < directions.size(); ++i) {
        if (direction != directions[i]) continue;
        // The array's order is the order of the parts. For "8x2", "east" is index 1 and gives 2,
        // while "south" is index 2, past the end, and gives 0.
        return i < parts_.size() ? leadingWholeNumber(parts_[i]) : 0;
    }
    return -1;
}

}  // namespace app
