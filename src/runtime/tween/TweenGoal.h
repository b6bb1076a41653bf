#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/tween/TweenProperty.h"

namespace runtime {

// Where one property of a target of class T goes: its end value, and the
// points of a curved path on the way (empty for a straight tween).
// Written as {tweenX, 100.0} or {tweenY, 0.0, {-50.0}} in a goal list.
template <class T>
struct TweenGoal {
    template <class Tag>
        requires TweenAccessor<Tag, T>
    TweenGoal(Tag, double end, std::vector<double> path = {})
        : property{Tag::name, [](const T& object) { return double(Tag::get(object)); },
                   [](T& object, double value) { Tag::set(object, value); }},
          end(end),
          path(std::move(path)) {}

    template <class U>
        requires std::is_base_of_v<U, T>
    TweenGoal(const TweenProperty<U>& from, double end, std::vector<double> path = {})
        : property{from.name, from.get, from.set}, end(end), path(std::move(path)) {}

    TweenProperty<T> property;
    double end;
    std::vector<double> path;
};

}  // namespace runtime
