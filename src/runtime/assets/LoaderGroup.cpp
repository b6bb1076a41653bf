/*
 * Looks up a child loader by a string view, which the map's transparent comparison allows without
 * making a string.
 */
#include "runtime/assets/LoaderGroup.h"

namespace runtime {

std::shared_ptr<ILoader> LoaderGroup::getLoader(std::string_view name) const {
    auto found = loaders_.find(name);
    return found == loaders_.end() ? nullptr : found->second;
}

}  // namespace runtime
