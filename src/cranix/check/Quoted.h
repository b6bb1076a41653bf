#pragma once

#include <string>
#include <string_view>

namespace cranix {

// The text in double quotes, as the checks' messages name what they found.
inline std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.append(1, '"').append(text).append(1, '"');
    return out;
}

}  // namespace cranix
