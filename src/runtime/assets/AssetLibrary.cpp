/*
 * Reads the asset files once into a symbol table, then answers each request by finding the symbol,
 * checking that its kind and base suit the request, and handing its data to the builder, the sound
 * cache or the factories. A name that fails the check gives null or an empty result, while binding
 * a class to one throws. Construction throws if the data has faults.
 */
#include "runtime/assets/AssetLibrary.h"

#include <stdexcept>

#include "runtime/assets/AssetValidator.h"
#include "runtime/display/MovieClip.h"

namespace runtime {

AssetLibrary::AssetLibrary(std::span<const EmbeddedFile> files, Checks checks) {
    // FormOnly drops only the checks between symbols; faults found while parsing still throw
    // below.
    auto data = AssetValidator::validate(files, checks == Checks::All);
    if (!data.issues.empty()) throw AssetDataError(std::move(data.issues));
    for (auto& symbol : data.symbols) {
        // The key is taken out first because the symbol, name included, is moved into the table on
        // the next line.
        std::string name = symbol.name;
        symbols_.emplace(std::move(name), std::move(symbol));
    }
}

// The temporary vector lives until the delegated constructor returns, so the span stays valid
// while the text is read. All checks run.
AssetLibrary::AssetLibrary(std::string_view path, std::string_view text)
    : AssetLibrary(std::span<const EmbeddedFile>(std::vector<EmbeddedFile>{{path, text}})) {}

AssetLibrary& AssetLibrary::builtIn() {
    // Never destroyed: objects built from it may live to the very end.
#ifdef NDEBUG
    constexpr Checks checks = Checks::FormOnly;
#else
    constexpr Checks checks = Checks::All;
#endif
    // Built on the first call. If the constructor throws, the static stays unset and the next call
    // tries again.
    static AssetLibrary* library = new AssetLibrary(embeddedAssetFiles(), checks);
    return *library;
}

const SymbolData* AssetLibrary::symbol(std::string_view name) const {
    auto found = symbols_.find(name);
    return found == symbols_.end() ? nullptr : &found->second;
}

std::optional<AssetKind> AssetLibrary::kind(std::string_view name) const {
    const SymbolData* s = symbol(name);
    return s ? std::optional(s->kind) : std::nullopt;
}

std::optional<DisplayBase> AssetLibrary::displayBase(std::string_view name) const {
    const SymbolData* s = symbol(name);
    return s && s->isDisplay() ? std::optional(s->base) : std::nullopt;
}

std::vector<std::string> AssetLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, data] : symbols_) out.push_back(name);
    return out;
}

std::shared_ptr<MovieClip> AssetLibrary::newClip(std::string_view name) const {
    const SymbolData* s = symbol(name);
    if (!s || !s->isDisplay() || s->base != DisplayBase::Clip) return nullptr;
    return std::static_pointer_cast<MovieClip>(builder_.build(*s));
}

std::shared_ptr<DisplayObject> AssetLibrary::newDisplayObject(std::string_view name) const {
    const SymbolData* s = symbol(name);
    if (!s || !s->isDisplay()) return nullptr;
    return builder_.build(*s);
}

ChildFactory AssetLibrary::displayFactory(std::string_view name) const {
    const SymbolData* s = symbol(name);
    if (!s || !s->isDisplay()) return {};
    // The maker holds pointers to this library and its symbol data, so it must not be called once
    // the library is gone.
    return [this, s] { return builder_.build(*s); };
}

std::optional<Sound> AssetLibrary::newSound(std::string_view name) const {
    const SymbolData* s = symbol(name);
    if (!s || s->kind != AssetKind::Sound) return std::nullopt;
    return sounds_.get(name, s->sound);
}

void AssetLibrary::prepareSounds() {
    SoundCache::Recipes recipes;
    for (const auto& [name, data] : symbols_) {
        if (data.kind == AssetKind::Sound) recipes.emplace_back(name, data.sound);
    }
    sounds_.prepare(std::move(recipes));
}

// Goes straight to the bitmap factory, without the builder. With no maker registered, the factory
// renders the drawing itself.
std::shared_ptr<BitmapData> AssetLibrary::newBitmapData(std::string_view name) const {
    const SymbolData* s = symbol(name);
    if (!s || !s->isDisplay() || s->base != DisplayBase::Bitmap) return nullptr;
    return factories_.makeBitmapData(s->bitmap);
}

// The symbol must already be in the table, so a mistyped name fails here and not silently at build
// time.
void AssetLibrary::bindClass(const std::string& name, AssetClassRegistry::Factory factory) {
    const SymbolData* s = symbol(name);
    if (!s) throw std::invalid_argument("Cannot bind a class to the missing symbol \"" + name + "\"");
    if (!s->isDisplay() || s->base == DisplayBase::Bitmap)
        throw std::invalid_argument("Cannot bind a class to \"" + name + "\": only clips and sprites take classes");
    classes_.bind(name, std::move(factory));
}

}  // namespace runtime
