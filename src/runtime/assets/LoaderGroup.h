#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/assets/ILoader.h"

namespace runtime {

// Loaders under names ("sounds", "art", ...).
class LoaderGroup : public ILoader {
public:
    void addLoader(const std::string& name, std::shared_ptr<ILoader> loader) { loaders_[name] = std::move(loader); }
    // The child loader of that name, or null.
    std::shared_ptr<ILoader> getLoader(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<ILoader>, std::less<>> loaders_;
};

}  // namespace runtime
