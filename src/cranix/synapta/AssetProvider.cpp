/*
 * Turns linkage names into newly built display objects, clips, sounds and bitmaps. Each getter
 * calls requireName() first, so an unknown name raises an error with advice for the author. The
 * library is held by reference and must outlive the provider.
 */
#include "cranix/synapta/AssetProvider.h"

#include <stdexcept>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/BitmapData.h"

namespace cranix {

// Checks only that the name exists, not which kind of asset it stands for.
void AssetProvider::requireName(const std::string& name) const {
    if (applicationDomain.has(name)) return;
    throw std::runtime_error(
        "Could not getClass with name: " + name +
        " check that the linkage id is correctly set in the relevant scene's resources. Or perhaps you needed "
        "to force the asset to compile by including it in AssetProvider.activate() in the main application "
        "class?");
}

std::shared_ptr<runtime::DisplayObject> AssetProvider::getClass(const std::string& name) const {
    requireName(name);
    return applicationDomain.newDisplayObject(name);
}

std::shared_ptr<runtime::MovieClip> AssetProvider::getClip(const std::string& name) const {
    requireName(name);
    return applicationDomain.newClip(name);
}

std::shared_ptr<runtime::Sound> AssetProvider::getSound(const std::string& name) const {
    requireName(name);
    auto sound = applicationDomain.newSound(name);
    // A known name can still yield no sound; the result is then null rather than an exception, so
    // callers have to check it.
    return sound ? std::make_shared<runtime::Sound>(std::move(*sound)) : nullptr;
}

std::shared_ptr<runtime::BitmapData> AssetProvider::getBitmapData(const std::string& name) const {
    requireName(name);
    return applicationDomain.newBitmapData(name);
}

}  // namespace cranix
