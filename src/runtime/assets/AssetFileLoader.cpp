/*
 * Looks up hand-filled display classes and sounds by name; a miss gives an empty result.
 */
#include "runtime/assets/AssetFileLoader.h"

namespace runtime {

// True for sound names too, so getClass may still return an empty factory afterwards.
bool AssetFileLoader::hasClass(std::string_view name) const {
    return classes_.find(name) != classes_.end() || sounds_.find(name) != sounds_.end();
}

ChildFactory AssetFileLoader::getClass(std::string_view name) const {
    auto found = classes_.find(name);
    return found == classes_.end() ? ChildFactory{} : found->second;
}

std::optional<Sound> AssetFileLoader::getSound(std::string_view name) const {
    auto found = sounds_.find(name);
    if (found == sounds_.end()) return std::nullopt;
    return found->second;
}

}  // namespace runtime
