/*
 * Turns a text reference into display objects in stages. getClips cuts it at the commas,
 * getClipsRecursive follows one path while carrying the set of matches from name to name, and
 * matchName decides how a single name is compared. Nothing removes duplicates, so an object
 * reached by two pieces is listed twice.
 */
#include "cranix/audio/AudioClipRegistration.h"

#include <algorithm>

#include "runtime/display/DisplayObjectContainer.h"
#include "utils/collections/SplitText.h"

namespace cranix {

AudioClipRegistration::AudioClipRegistration(std::shared_ptr<AudioPlaybackManager> voxManager,
                                             ContainerPtr defaultContainer)
    : voxManager(std::move(voxManager)), defaultContainer(std::move(defaultContainer)) {}

AudioClipRegistration::ObjectPtr AudioClipRegistration::findChildByName(
    std::string_view name, const runtime::DisplayObjectContainer& container, bool recurse) {
    // Direct children are tried before any descent, so a direct child wins over a deeper namesake
    // inside an earlier sibling.
    if (ObjectPtr direct = container.getChildByName(name)) return direct;
    if (!recurse) return nullptr;
    const auto children = container.children();  // a copy: the walk keeps what it visits alive
    for (const auto& child : children) {
        const auto* inner = dynamic_cast<const runtime::DisplayObjectContainer*>(child.get());
        if (!inner) continue;
        if (ObjectPtr found = findChildByName(name, *inner, true)) return found;
    }
    return nullptr;
}

AudioClipRegistration::Clips AudioClipRegistration::getClips(const std::string& reference,
                                                             const ContainerPtr& container) const {
    std::string text = reference;
    // Blanks go everywhere, even inside a name: "a.b, menu Button" becomes "a.b,menuButton". Tabs
    // and line breaks stay.
    std::erase(text, ' ');
    if (text.empty()) return {};
    Clips clips;
    for (const std::string& piece : utils::splitText(text, ',')) {
        Clips found = getClipsRecursive(utils::splitText(piece, '.'), container);
        clips.insert(clips.end(), found.begin(), found.end());
    }
    return clips;
}

AudioClipRegistration::Clips AudioClipRegistration::getClipsRecursive(const std::vector<std::string>& path,
                                                                      const ContainerPtr& container) const {
    // The null entry is per path, so "a,b" without a container gives two nulls and callers must
    // test the entries.
    if (!container) return {nullptr};
    // The path must hold at least one name, as front() on an empty vector is undefined.
    Clips matches = matchName(path.front(), *container);
    for (size_t step = 1; step < path.size(); ++step) {
        Clips next;
        for (const ObjectPtr& match : matches) {
            const auto* inner = dynamic_cast<const runtime::DisplayObjectContainer*>(match.get());
            // A match that cannot have children drops out here; if all do, the path ends with an
            // empty list, not with nulls.
            if (!inner) continue;
            Clips found = matchName(path[step], *inner);
            next.insert(next.end(), found.begin(), found.end());
        }
        matches = std::move(next);
    }
    return matches;
}

AudioClipRegistration::Clips AudioClipRegistration::getClipsStar(std::string_view name,
                                                                 const runtime::DisplayObjectContainer& container) const {
    std::string rest(name);
    // The caller must have found a "*", or erase would throw. Its position is ignored:
    // "menu*Button" searches for "menuButton" anywhere in the name, and a second "*" is taken
    // literally. A lone "*" leaves an empty text, which every direct child matches, unnamed ones
    // included.
    rest.erase(rest.find('*'), 1);
    Clips clips;
    for (const auto& child : container.children())
        if (child->name().find(rest) != std::string::npos) clips.push_back(child);
    return clips;
}

AudioClipRegistration::Clips AudioClipRegistration::matchName(const std::string& name,
                                                              const runtime::DisplayObjectContainer& container) const {
    // An empty name (as in "a..b") would match every unnamed child; it matches nothing.
    if (name.empty() || name.find('[') != std::string::npos) return {};
    if (name.find('*') != std::string::npos) return getClipsStar(name, container);
    // This search recurses, so in "a.b" the "b" may lie at any depth below "a", unlike a starred
    // name.
    if (ObjectPtr found = findChildByName(name, container)) return {found};
    return {};
}

}  // namespace cranix
