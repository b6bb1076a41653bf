#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "utils/injection/PropertyDescription.h"

namespace utils {

// The public properties of one class, its bases' included, as declared by
// the class's table (see ClassTable). A property declared again by a derived
// class replaces the base's one in place.
class ClassDescription {
public:
    ClassDescription(std::string name, std::type_index type);

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const std::vector<PropertyDescription>& properties() const { return properties_; }
    // The property of that name, or null.
    const PropertyDescription* find(std::string_view name) const;

    void add(PropertyDescription property);

private:
    std::string name_;
    std::type_index type_;
    std::vector<PropertyDescription> properties_;
};

}  // namespace utils
