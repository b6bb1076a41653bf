#pragma once

#include <concepts>
#include <functional>
#include <string>

namespace runtime {

// One numeric property of objects of class T, read and written through a
// getter and a setter. The name tells the properties of one target apart: a
// tween that starts on a property takes it over from the target's older tweens.
template <class T>
struct TweenProperty {
    std::string name;
    std::function<double(const T&)> get;
    std::function<void(T&, double)> set;
};

// A property from an accessor pair:
// tweenProperty("angle", &Arm::angle, &Arm::setAngle).
template <class T>
TweenProperty<T> tweenProperty(std::string name, double (T::*get)() const,
                               void (T::*set)(double)) {
    return {std::move(name), [get](const T& object) { return (object.*get)(); },
            [set](T& object, double value) { (object.*set)(value); }};
}

// A property reached through accessors of a fixed name on whatever class has
// them, such as the transform and opacity of display objects.
template <class Tag, class T>
concept TweenAccessor = requires(const T& reader, T& writer, double value) {
    { Tag::name } -> std::convertible_to<const char*>;
    { Tag::get(reader) } -> std::convertible_to<double>;
    Tag::set(writer, value);
};

#define RUNTIME_TWEEN_ACCESSOR(Tag, tagName, getter, setter)                              \
    struct Tag {                                                                          \
        static constexpr const char* name = tagName;                                      \
        template <class T>                                                                \
        static double get(const T& object) {                                              \
            return object.getter();                                                       \
        }                                                                                 \
        template <class T>                                                                \
        static void set(T& object, double value) {                                        \
            object.setter(value);                                                         \
        }                                                                                 \
    };

RUNTIME_TWEEN_ACCESSOR(TweenX, "x", x, setX)
RUNTIME_TWEEN_ACCESSOR(TweenY, "y", y, setY)
RUNTIME_TWEEN_ACCESSOR(TweenAlpha, "alpha", alpha, setAlpha)
RUNTIME_TWEEN_ACCESSOR(TweenScaleX, "scaleX", scaleX, setScaleX)
RUNTIME_TWEEN_ACCESSOR(TweenScaleY, "scaleY", scaleY, setScaleY)
RUNTIME_TWEEN_ACCESSOR(TweenRotation, "rotation", rotation, setRotation)

#undef RUNTIME_TWEEN_ACCESSOR

inline constexpr TweenX tweenX{};
inline constexpr TweenY tweenY{};
inline constexpr TweenAlpha tweenAlpha{};
inline constexpr TweenScaleX tweenScaleX{};
inline constexpr TweenScaleY tweenScaleY{};
inline constexpr TweenRotation tweenRotation{};

}  // namespace runtime
