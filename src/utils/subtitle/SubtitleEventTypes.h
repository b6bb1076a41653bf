/*
 * Type strings by which a subtitle event says whether to show its cue or clear the display.
 */
#pragma once

#include <string_view>

namespace utils {

struct SubtitleEventTypes {
    static constexpr std::string_view SUBTITLE = "SubtitleEvent.SUBTITLE";
    static constexpr std::string_view CLEAR_SUBTITLE = "SubtitleEvent.CLEAR_SUBTITLE";
};

}  // namespace utils
