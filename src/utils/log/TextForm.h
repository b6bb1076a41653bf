#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "runtime/core/NumberFormat.h"
#include "runtime/xml/XmlElement.h"

namespace utils {

namespace textform_detail {

template <class T>
concept HasToStringMember = requires(const T& v) {
    { v.toString() } -> std::convertible_to<std::string>;
};

// A free toString(const T&) found next to T by argument-dependent lookup.
template <class T>
concept HasFreeToString = requires(const T& v) {
    { toString(v) } -> std::convertible_to<std::string>;
};

template <class T>
struct IsOwningPointer : std::false_type {};
template <class T>
struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsOwningPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
struct IsWeakPointer : std::false_type {};
template <class T>
struct IsWeakPointer<std::weak_ptr<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class>
inline constexpr bool kNoTextForm = false;

}  // namespace textform_detail

// The text form of a value as log lines and error messages show it: text as
// it is, numbers in their shortest decimal form, booleans as "true"/"false",
// absent things as "null", XML elements as their XML text, and objects
// through their toString() member or a free toString(const T&) next to their
// class, else "[object ClassName]" after their dynamic type.
class TextForm {
public:
    template <class T>
    static std::string of(const T& value);

    // "[object ClassName]", without namespaces.
    static std::string objectText(const std::type_info& type);
    static std::string className(const std::type_info& type);
};

template <class T>
std::string TextForm::of(const T& value) {
    using namespace textform_detail;
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return "null";
    } else if constexpr (std::is_same_v<U, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<U, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<U>) {
            if (value == nullptr) return "null";
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::is_arithmetic_v<U>) {
        return runtime::formatNumber(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<U>) {
        return runtime::formatNumber(static_cast<double>(static_cast<std::underlying_type_t<U>>(value)));
    } else if constexpr (std::is_same_v<U, runtime::XmlElement>) {
        return value.isNull() ? "null" : value.xml();
    } else if constexpr (HasToStringMember<U>) {
        return std::string(value.toString());
    } else if constexpr (HasFreeToString<U>) {
        return std::string(toString(value));
    } else if constexpr (std::is_pointer_v<U> && !std::is_void_v<std::remove_pointer_t<U>>) {
        return value ? of(*value) : "null";
    } else if constexpr (IsOwningPointer<U>::value) {
        return value ? of(*value) : "null";
    } else if constexpr (IsWeakPointer<U>::value) {
        return of(value.lock());
    } else if constexpr (IsOptional<U>::value) {
        return value ? of(*value) : "null";
    } else if constexpr (std::is_class_v<U>) {
        return objectText(typeid(value));
    } else {
        static_assert(kNoTextForm<U>, "no text form for this type");
    }
}

}  // namespace utils
