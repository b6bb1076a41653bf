/*
 * Keeps a class's properties in a vector in the order they were first added; lookup and insertion
 * both scan it by name, so a name occurs at most once.
 */
#include "utils/injection/ClassDescription.h"

#include <algorithm>

namespace utils {

ClassDescription::ClassDescription(std::string name, std::type_index type)
    : name_(std::move(name)), type_(type) {}

const PropertyDescription* ClassDescription::find(std::string_view name) const {
    auto found = std::find_if(properties_.begin(), properties_.end(),
                              [&](const PropertyDescription& p) { return p.name == name; });
    // The pointer aims into the vector, so a later add may leave it dangling.
    return found == properties_.end() ? nullptr : &*found;
}

void ClassDescription::add(PropertyDescription property) {
    auto same = std::find_if(properties_.begin(), properties_.end(),
                             [&](const PropertyDescription& p) { return p.name == property.name; });
    if (same == properties_.end()) {
        properties_.push_back(std::move(property));
    } else {
        *same = std::move(property);
    }
}

}  // namespace utils
