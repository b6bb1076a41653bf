#include "runtime/render/BlendName.h"

#include <array>
#include <utility>

namespace runtime {

namespace {

constexpr std::array<std::pair<Blend, std::string_view>, 14> kNames{{
    {Blend::Normal, "normal"},
    {Blend::Layer, "layer"},
    {Blend::Multiply, "multiply"},
    {Blend::Screen, "screen"},
    {Blend::Lighten, "lighten"},
    {Blend::Darken, "darken"},
    {Blend::Difference, "difference"},
    {Blend::Add, "add"},
    {Blend::Subtract, "subtract"},
    {Blend::Invert, "invert"},
    {Blend::Overlay, "overlay"},
    {Blend::HardLight, "hardlight"},
    {Blend::Erase, "erase"},
    {Blend::Alpha, "alpha"},
}};

}  // namespace

std::optional<Blend> BlendName::parse(std::string_view name) {
    for (const auto& [blend, text] : kNames) {
        if (text == name) return blend;
    }
    return std::nullopt;
}

std::string_view BlendName::of(Blend blend) {
    for (const auto& [b, text] : kNames) {
        if (b == blend) return text;
    }
    return "normal";
}

}  // namespace runtime
