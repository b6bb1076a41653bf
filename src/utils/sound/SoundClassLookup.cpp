/*
 * Turns a class name into a sound through one replaceable resolver shared by the whole program,
 * which at first asks the built-in asset library.
 */
#include "utils/sound/SoundClassLookup.h"

#include "runtime/assets/AssetLibrary.h"

namespace utils {

namespace {
std::optional<runtime::Sound> fromBuiltInAssets(const std::string& className) {
    return runtime::AssetLibrary::builtIn().newSound(className);
}

SoundClassLookup::Resolver& installed() {
    // Created on first use, so it is ready even for calls made during static initialisation.
    static SoundClassLookup::Resolver resolver = fromBuiltInAssets;
    return resolver;
}
}  // namespace

SoundClassLookup::Resolver SoundClassLookup::setResolver(Resolver resolver) {
    Resolver previous = std::move(installed());
    installed() = std::move(resolver);
    // Returned so that the caller can install it again later.
    return previous;
}

std::optional<runtime::Sound> SoundClassLookup::find(const std::string& className) {
    const Resolver& resolver = installed();
    // An empty resolver finds nothing; calling it would throw.
    if (!resolver) return std::nullopt;
    return resolver(className);
}

void SoundClassLookup::reset() { installed() = fromBuiltInAssets; }

}  // namespace utils
