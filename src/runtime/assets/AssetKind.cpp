/*
 * Converts between kinds and their names through one table, so both directions agree.
 */
#include "runtime/assets/AssetKind.h"

#include <array>
#include <utility>

namespace runtime {

namespace {

constexpr std::array<std::pair<AssetKind, std::string_view>, 5> kNames{{
    {AssetKind::Clip, "clip"},
    {AssetKind::Class, "class"},
    {AssetKind::Placed, "placed"},
    {AssetKind::Bitmap, "bitmap"},
    {AssetKind::Sound, "sound"},
}};

}  // namespace

// A kind absent from the table gives an empty string, so a new kind needs a row and a larger array
// size.
std::string_view assetKindName(AssetKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "";
}

std::optional<AssetKind> assetKindFromName(std::string_view name) {
    for (const auto& [kind, n] : kNames)
        if (n == name) return kind;
    return std::nullopt;
}

}  // namespace runtime
