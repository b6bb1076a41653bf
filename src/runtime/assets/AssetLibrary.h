#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/AssetClassRegistry.h"
#include "runtime/assets/AssetFactories.h"
#include "runtime/assets/AssetKind.h"
#include "runtime/assets/EmbeddedFile.h"
#include "runtime/assets/SoundCache.h"
#include "runtime/assets/SymbolBuilder.h"
#include "runtime/audio/Sound.h"

namespace runtime {

class BitmapData;
class DisplayObject;
class MovieClip;

// The symbols of the asset data, looked up by exact, case-sensitive name.
// Every lookup builds a new object; a name the library lacks, or one of
// another kind, gives none.
//
//   auto& assets = AssetLibrary::builtIn();
//   assets.bindClass<SeedClip>("SeedClip_typeAblue");
//   auto clip = assets.newClip("SampleButton");   // a MovieClip, or null
//
// The library must outlive the objects it built: their timelines call back
// into it. The built-in library lives until the program ends.
class AssetLibrary {
public:
    // Checks and reads the files; raises AssetDataError listing every fault.
    // With Checks::FormOnly the symbols are not checked against each other.
    enum class Checks { All, FormOnly };
    explicit AssetLibrary(std::span<const EmbeddedFile> files, Checks checks = Checks::All);
    AssetLibrary(std::string_view path, std::string_view text);
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // The library of the data compiled into the program (assets/**/*.xml).
    // The build's asset check validated that data, so a release build reads
    // it without checking it again.
    static AssetLibrary& builtIn();

    bool has(std::string_view name) const { return symbol(name) != nullptr; }
    std::optional<AssetKind> kind(std::string_view name) const;
    // What instances of a display symbol are made of; none for sounds.
    std::optional<DisplayBase> displayBase(std::string_view name) const;
    std::vector<std::string> names() const;
    const SymbolData* symbol(std::string_view name) const;

    // A new instance of a display symbol whose instances are timeline clips
    // (clip, or class and placed symbols with a clip base).
    std::shared_ptr<MovieClip> newClip(std::string_view name) const;
    // A new instance of any display symbol: clip, sprite or bitmap display.
    std::shared_ptr<DisplayObject> newDisplayObject(std::string_view name) const;
    // A maker of new instances of a display symbol (as newDisplayObject),
    // for code that instantiates a class many times; empty for other names.
    ChildFactory displayFactory(std::string_view name) const;
    // The sound of the symbol's recipe, synthesised once and shared by
    // every caller (see SoundCache).
    std::optional<Sound> newSound(std::string_view name) const;
    // Starts synthesising every sound symbol on a worker thread, so that the
    // frames that later ask for them do not make them. Once per library.
    void prepareSounds();
    // Whether that worker has made every sound.
    bool soundsPrepared() const { return sounds_.finished(); }
    // New bitmap data of a bitmap symbol (or a class or placed symbol with a
    // bitmap base); null as well while no bitmap maker is registered.
    std::shared_ptr<BitmapData> newBitmapData(std::string_view name) const;

    // Binds a C++ class to a display symbol with a clip or sprite base (see
    // AssetClassRegistry); an unknown name or another kind of symbol raises
    // std::invalid_argument.
    void bindClass(const std::string& symbol, AssetClassRegistry::Factory factory);
    template <class T>
        requires std::derived_from<T, DisplayObject> && std::default_initializable<T>
    void bindClass(const std::string& symbol) {
        bindClass(symbol, [] { return std::make_shared<T>(); });
    }
    const AssetClassRegistry& classes() const { return classes_; }

    AssetFactories& factories() { return factories_; }

private:
    SymbolTable symbols_;
    AssetClassRegistry classes_;
    AssetFactories factories_;
    mutable SoundCache sounds_;
    SymbolBuilder builder_{symbols_, classes_, factories_};
};

}  // namespace runtime
