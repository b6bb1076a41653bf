/*
 * Makes a bound symbol's object by running its stored factory; an unbound name gives null.
 */
#include "runtime/assets/AssetClassRegistry.h"

#include "runtime/display/DisplayObject.h"

namespace runtime {

std::shared_ptr<DisplayObject> AssetClassRegistry::create(std::string_view symbol) const {
    auto found = factories_.find(symbol);
    return found == factories_.end() ? nullptr : found->second();
}

}  // namespace runtime
