#include "utils/sound/SoundClassLookup.h"

namespace utils {

namespace {
SoundClassLookup::Resolver& installed() {
    static SoundClassLookup::Resolver resolver;
    return resolver;
}
}  // namespace

SoundClassLookup::Resolver SoundClassLookup::setResolver(Resolver resolver) {
    Resolver previous = std::move(installed());
    installed() = std::move(resolver);
    return previous;
}

std::optional<runtime::Sound> SoundClassLookup::find(const std::string& className) {
    const Resolver& resolver = installed();
    if (!resolver) return std::nullopt;
    return resolver(className);
}

}  // namespace utils
