#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace runtime {

class DisplayObject;

// C++ classes bound to symbol names: an instance of a bound symbol is made
// by its factory instead of as a plain clip or sprite, then filled from the
// symbol's data. A second binding of a name replaces the first.
class AssetClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;

    void bind(const std::string& symbol, Factory factory) { factories_[symbol] = std::move(factory); }
    template <class T>
        requires std::derived_from<T, DisplayObject> && std::default_initializable<T>
    void bind(const std::string& symbol) {
        bind(symbol, [] { return std::make_shared<T>(); });
    }

    bool isBound(std::string_view symbol) const { return factories_.find(symbol) != factories_.end(); }
    // A new object of the bound class, or null when the name is not bound.
    std::shared_ptr<DisplayObject> create(std::string_view symbol) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace runtime
