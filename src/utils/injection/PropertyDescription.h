#pragma once

#include <any>
#include <functional>
#include <string>

namespace utils {

// How a property is reached: a plain public field (always writable) or an
// accessor pair.
enum class PropertyKind { Field, Accessor };
enum class PropertyAccess { ReadWrite, WriteOnly, ReadOnly };

// One public property of a class as the property injector sees it.
struct PropertyDescription {
    // Stores a converted value into the instance, given as a pointer to the
    // class the description belongs to.
    using Setter = std::function<void(void* instance, const std::any& value)>;

    std::string name;
    std::string type;  // the declared type name, see PropertyType
    PropertyKind kind = PropertyKind::Field;
    PropertyAccess access = PropertyAccess::ReadWrite;
    Setter setter;  // empty for a read-only accessor

    bool writable() const { return kind == PropertyKind::Field || access != PropertyAccess::ReadOnly; }
};

}  // namespace utils
