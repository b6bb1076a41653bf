#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace utils {

// Every piece of `text` between separators, empty ones included: "a,,b"
// gives "a", "", "b"; the empty text gives one empty piece.
std::vector<std::string> splitText(std::string_view text, char separator);

}  // namespace utils
