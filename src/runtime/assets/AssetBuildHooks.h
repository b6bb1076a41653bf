#pragma once

#include <string>

namespace runtime {

// Optional hooks of a class bound to a symbol, which the asset library calls
// while it builds an instance of the symbol.
class AssetBuildHooks {
public:
    virtual ~AssetBuildHooks() = default;

    // Each <param> of the symbol, then each of the placed instance, so an
    // instance's value comes last and wins.
    virtual void setAssetParameter(const std::string& name, const std::string& value) {
        (void)name;
        (void)value;
    }
    // The object is filled from the symbol's data: class name, timeline and
    // the children of its first frame, instance name, filters, parameters.
    // A placed instance gets its position and alpha from its parent's
    // timeline after this.
    virtual void assetBuilt() {}
};

}  // namespace runtime
