#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/audio/Sound.h"

namespace utils {

// The name of a sound asset class, of which a registration makes one sound.
struct SoundClass {
    std::string name;
};

// Where the sound layer turns a sound asset class name into a sound: the
// compiled-in asset library, unless a test installs a resolver of its own.
// With an empty resolver, or for an unknown name, there is no sound.
class SoundClassLookup {
public:
    using Resolver = std::function<std::optional<runtime::Sound>(const std::string& className)>;

    SoundClassLookup() = delete;

    // Installs `resolver` and returns the previous one.
    static Resolver setResolver(Resolver resolver);
    // Puts the compiled-in asset library's resolver back.
    static void reset();
    static std::optional<runtime::Sound> find(const std::string& className);
};

// What a sound registration is given: a decoded sound, a sound asset class,
// or nothing usable (a factory without a sound, whose every play fails).
class SoundAsset {
public:
    SoundAsset() = default;
    SoundAsset(runtime::Sound sound) : sound_(std::move(sound)) {}
    SoundAsset(const SoundClass& assetClass) : sound_(SoundClassLookup::find(assetClass.name)) {}

    const std::optional<runtime::Sound>& sound() const { return sound_; }

private:
    std::optional<runtime::Sound> sound_;
};

}  // namespace utils
