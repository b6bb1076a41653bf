/*
 * Keeps display objects in a single static table by name; there is no lock, so callers must not
 * change it from several threads at once.
 */
#include "runtime/assets/LoadedImages.h"

namespace runtime {

std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>>& LoadedImages::images() {
    // Built at the first call, so it is ready whenever add() runs.
    static std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>> byName;
    return byName;
}

void LoadedImages::add(const std::string& name, std::shared_ptr<DisplayObject> content) {
    // A repeated name replaces the earlier content.
    images()[name] = std::move(content);
}

std::shared_ptr<DisplayObject> LoadedImages::find(std::string_view name) {
    auto found = images().find(name);
    return found == images().end() ? nullptr : found->second;
}

void LoadedImages::clear() { images().clear(); }

}  // namespace runtime
