/*
 * Translates blend modes to text and back by searching one shared table, so both directions agree.
 */
#include "runtime/render/BlendName.h"

#include <array>
#include <utility>

namespace runtime {

namespace {

// The array size is written out, so a new mode needs both an entry and a higher count.
constexpr std::array<std::pair<BlendMode, std::string_view>, 14> kNames{{
    {BlendMode::Normal, "normal"},
    {BlendMode::Layer, "layer"},
    {BlendMode::Multiply, "multiply"},
    {BlendMode::Screen, "screen"},
    {BlendMode::Lighten, "lighten"},
    {BlendMode::Darken, "darken"},
    {BlendMode::Difference, "difference"},
    {BlendMode::Add, "add"},
    {BlendMode::Subtract, "subtract"},
    {BlendMode::Invert, "invert"},
    {BlendMode::Overlay, "overlay"},
    {BlendMode::HardLight, "hardlight"},
    {BlendMode::Erase, "erase"},
    {BlendMode::Alpha, "alpha"},
}};

}  // namespace

// The match is exact and case-sensitive: "Multiply" gives no result.
std::optional<BlendMode> BlendName::parse(std::string_view name) {
    for (const auto& [blend, text] : kNames) {
        if (text == name) return blend;
    }
    return std::nullopt;
}

std::string_view BlendName::of(BlendMode blend) {
    for (const auto& [b, text] : kNames) {
        if (b == blend) return text;
    }
    // Reached only for a value absent from the table.
    return "normal";
}

}  // namespace runtime
