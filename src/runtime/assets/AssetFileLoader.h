#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/assets/ILoader.h"
#include "runtime/audio/Sound.h"
#include "runtime/display/Timeline.h"

namespace runtime {

// A loaded asset file: display classes and sound classes by name. Nothing in
// the application loads files at run time; code that takes a loader is given
// one filled by hand.
class AssetFileLoader : public ILoader {
public:
    void addClass(const std::string& name, ChildFactory factory) { classes_[name] = std::move(factory); }
    void addSound(const std::string& name, Sound sound) { sounds_.insert_or_assign(name, std::move(sound)); }

    bool hasClass(std::string_view name) const;
    // The maker of the display class, empty when there is none of that name.
    ChildFactory getClass(std::string_view name) const;
    std::optional<Sound> getSound(std::string_view name) const;

private:
    std::map<std::string, ChildFactory, std::less<>> classes_;
    std::map<std::string, Sound, std::less<>> sounds_;
};

}  // namespace runtime
