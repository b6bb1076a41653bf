#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace runtime

namespace cranix {

class AudioPlaybackManager;

// Finds the clips that a clip reference of the sound XML names in a view's
// skin. A reference is a comma-separated list of paths of instance names
// joined by "." (blanks are ignored): "a.b, menuButton*". Each name is looked
// up in a container: "*" in it matches every direct child whose name holds
// the rest; a name holding "[" matches nothing; any other name matches the
// direct child of that name or else the first one found depth-first. The
// results of the pieces are joined in order. Without a container each path
// gives one null entry.
class AudioClipRegistration {
public:
    using ObjectPtr = std::shared_ptr<runtime::DisplayObject>;
    using ContainerPtr = std::shared_ptr<runtime::DisplayObjectContainer>;
    using Clips = std::vector<ObjectPtr>;

    AudioClipRegistration(std::shared_ptr<AudioPlaybackManager> voxManager, ContainerPtr defaultContainer);
    virtual ~AudioClipRegistration() = default;

    // The direct child of that name, or else (with recurse) the first found
    // depth-first through the child containers in child order; null if none.
    static ObjectPtr findChildByName(std::string_view name, const runtime::DisplayObjectContainer& container,
                                     bool recurse = true);

protected:
    Clips getClips(const std::string& reference, const ContainerPtr& container) const;
    Clips getClipsRecursive(const std::vector<std::string>& path, const ContainerPtr& container) const;
    Clips getClipsStar(std::string_view name, const runtime::DisplayObjectContainer& container) const;

    std::shared_ptr<AudioPlaybackManager> voxManager;
    ContainerPtr defaultContainer;

private:
    Clips matchName(const std::string& name, const runtime::DisplayObjectContainer& container) const;
};

}  // namespace cranix
