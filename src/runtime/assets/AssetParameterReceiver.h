#pragma once

#include <string>

namespace runtime {

// A class bound to a symbol that takes the symbol's <param> values (the
// symbol's own, then those of the placed instance, which win). They are
// handed over after the object is built from the symbol's data.
class AssetParameterReceiver {
public:
    virtual ~AssetParameterReceiver() = default;
    virtual void setAssetParameter(const std::string& name, const std::string& value) = 0;
};

}  // namespace runtime
