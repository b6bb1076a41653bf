/*
 * Reads a tile's two integer parameters from text and ignores other names.
 */
#include "app/view/scroller_game/tiles/Tile.h"

#include <charconv>

namespace app {

namespace {
// The entire text must parse: "12" gives 12, while "", "3px", "+3" or an overflowing number gives
// 0.
int wholeNumber(const std::string& value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    return error == std::errc() && end == value.data() + value.size() ? number : 0;
}
}  // namespace

void Tile::setAssetParameter(const std::string& name, const std::string& value) {
    if (name == "index") index = wholeNumber(value);
    else if (name == "depth") depth = wholeNumber(value);
}

}  // namespace app
