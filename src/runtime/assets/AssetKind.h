#pragma once

#include <optional>
#include <string_view>

namespace runtime {

// What a symbol of the asset library is.
// - Clip: a timeline clip that code gets a new instance of by name.
// - Class: a display class that code instantiates itself, often many times
//   (a clip, a sprite or a bitmap underneath).
// - Placed: artwork used only inside other symbols.
// - Bitmap: bitmap data of a fixed size.
// - Sound: a synthesised sound of a fixed length.
enum class AssetKind { Clip, Class, Placed, Bitmap, Sound };

// What an instance of a display symbol is made of.
enum class DisplayBase { Clip, Sprite, Bitmap };

// "clip", "class", "placed", "bitmap", "sound".
std::string_view assetKindName(AssetKind kind);
std::optional<AssetKind> assetKindFromName(std::string_view name);

}  // namespace runtime
