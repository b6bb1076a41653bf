#pragma once

namespace runtime {

// Something the loading library hands out: an asset-file loader or a group
// of loaders. Callers tell the kinds apart with dynamic_cast.
class ILoader {
public:
    virtual ~ILoader() = default;
};

}  // namespace runtime
