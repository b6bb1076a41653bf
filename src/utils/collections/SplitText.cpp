/*
 * Cuts the text at each separator, then adds the rest, so n separators give n + 1 pieces.
 */
#include "utils/collections/SplitText.h"

namespace utils {

std::vector<std::string> splitText(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
        pieces.emplace_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    // For "a," begin is 2 here, the text's size, and substr gives the last, empty piece.
    pieces.emplace_back(text.substr(begin));
    return pieces;
}

}  // namespace utils
