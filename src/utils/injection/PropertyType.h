#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

namespace utils {

// The declared type name of a property: the key of its converter and the
// name that a conversion error shows. Specialise it to give a type a shorter
// name; otherwise the demangled C++ name is used.
template <class T>
struct PropertyType {
    static std::string name();
};

std::string demangledTypeName(const std::type_info& type);

template <class T>
std::string PropertyType<T>::name() {
    return demangledTypeName(typeid(T));
}

template <>
struct PropertyType<bool> {
    static std::string name() { return "bool"; }
};
template <>
struct PropertyType<int32_t> {
    static std::string name() { return "int32_t"; }
};
template <>
struct PropertyType<uint32_t> {
    static std::string name() { return "uint32_t"; }
};
template <>
struct PropertyType<double> {
    static std::string name() { return "double"; }
};
template <>
struct PropertyType<std::string> {
    static std::string name() { return "std::string"; }
};

}  // namespace utils
