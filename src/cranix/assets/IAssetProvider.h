#pragma once

#include <memory>
#include <string>

namespace runtime {
class BitmapData;
class DisplayObject;
class MovieClip;
class Sound;
}  // namespace runtime

namespace cranix {

// Art and sound of the compiled-in asset library, by linkage name. Every call
// makes a new object. A name the library lacks raises std::runtime_error
// "Could not getClass with name: <name> check that ..."; a name that holds
// another kind of asset than the one asked for gives null.
class IAssetProvider {
public:
    virtual ~IAssetProvider() = default;

    // A new instance of the display class of that name, or null when what the
    // library holds under the name is no display class.
    virtual std::shared_ptr<runtime::DisplayObject> getClass(const std::string& name) const = 0;
    // A new timeline clip, or null when the class is not a clip.
    virtual std::shared_ptr<runtime::MovieClip> getClip(const std::string& name) const = 0;
    // A new sound, or null when the class is not a sound.
    virtual std::shared_ptr<runtime::Sound> getSound(const std::string& name) const = 0;
    // New bitmap data at the bitmap's own size, or null when the class is not a bitmap.
    virtual std::shared_ptr<runtime::BitmapData> getBitmapData(const std::string& name) const = 0;
};

}  // namespace cranix
