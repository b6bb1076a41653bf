/*
 * Finds easing functions by name in one constant table. find() scans it for an exact,
 * case-sensitive match, and names() lists its keys in table order, short forms and full names
 * alike.
 */
#include "runtime/assets/EaseNames.h"

#include <array>
#include <utility>

#include "runtime/tween/Easing.h"

namespace runtime {

namespace {

using Entry = std::pair<std::string_view, EaseFunction>;

// The size is written out, so a new entry must raise it: too many entries do not compile, while
// too few leave null entries with an empty name at the end, which find() would match for an empty
// name.
constexpr std::array<Entry, 35> kEases{{
    {"none", nullptr},
    {"linear", &Easing::linear},
    {"in", &Easing::quadIn},
    {"out", &Easing::quadOut},
    {"inOut", &Easing::quadInOut},
    {"quadIn", &Easing::quadIn},
    {"quadOut", &Easing::quadOut},
    {"quadInOut", &Easing::quadInOut},
    {"cubicIn", &Easing::cubicIn},
    {"cubicOut", &Easing::cubicOut},
    {"cubicInOut", &Easing::cubicInOut},
    {"quartIn", &Easing::quartIn},
    {"quartOut", &Easing::quartOut},
    {"quartInOut", &Easing::quartInOut},
    {"quintIn", &Easing::quintIn},
    {"quintOut", &Easing::quintOut},
    {"quintInOut", &Easing::quintInOut},
    {"sineIn", &Easing::sineIn},
    {"sineOut", &Easing::sineOut},
    {"sineInOut", &Easing::sineInOut},
    {"expoIn", &Easing::expoIn},
    {"expoOut", &Easing::expoOut},
    {"expoInOut", &Easing::expoInOut},
    {"circIn", &Easing::circIn},
    {"circOut", &Easing::circOut},
    {"circInOut", &Easing::circInOut},
    {"backIn", &Easing::backIn},
    {"backOut", &Easing::backOut},
    {"backInOut", &Easing::backInOut},
    {"elasticIn", &Easing::elasticIn},
    {"elasticOut", &Easing::elasticOut},
    {"elasticInOut", &Easing::elasticInOut},
    {"bounceIn", &Easing::bounceIn},
    {"bounceOut", &Easing::bounceOut},
    {"bounceInOut", &Easing::bounceInOut},
}};

}  // namespace

std::optional<EaseFunction> EaseNames::find(std::string_view name) {
    // The null of "none" comes back inside a filled optional, so test the optional first to learn
    // whether the name is known, and the function after that.
    for (const auto& [n, ease] : kEases)
        if (n == name) return ease;
    return std::nullopt;
}

std::vector<std::string_view> EaseNames::names() {
    std::vector<std::string_view> out;
    // The views point at string literals and stay valid for the whole run.
    for (const auto& entry : kEases) out.push_back(entry.first);
    return out;
}

}  // namespace runtime
