#pragma once

#include <string>

#include "cranix/assets/IAssetProvider.h"

namespace runtime {
class AssetLibrary;
}

namespace cranix {

// Finds art and sound by linkage name in a compiled-in asset library. Each
// call builds a new object; nothing is cached.
class AssetProvider : public IAssetProvider {
public:
    explicit AssetProvider(const runtime::AssetLibrary& library) : applicationDomain(library) {}

    // The library in which names are looked up.
    const runtime::AssetLibrary& applicationDomain;

    std::shared_ptr<runtime::DisplayObject> getClass(const std::string& name) const override;
    std::shared_ptr<runtime::MovieClip> getClip(const std::string& name) const override;
    std::shared_ptr<runtime::Sound> getSound(const std::string& name) const override;
    std::shared_ptr<runtime::BitmapData> getBitmapData(const std::string& name) const override;

    // Lists assets to compile in. Everything under assets/ is compiled in, so
    // this does nothing; the missing-name error points authors here.
    template <class... Classes>
    static void activate(const Classes&...) {}

private:
    // Raises the missing-name error when the library has nothing of that name.
    void requireName(const std::string& name) const;
};

}  // namespace cranix
