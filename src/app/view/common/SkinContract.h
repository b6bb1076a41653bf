#pragma once

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>

namespace cranix {
class ViewContract;
}
namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace runtime

namespace app {

// A game view's build-time check of what its code looks up: children of
// the scene skin and of its parts, labels, asset classes and configured
// sound collections. Each require... reports a missing thing on the view
// element ("no child "clip" in "charBix" at its label "happy"") and answers
// null or false.
class SkinContract {
public:
    // The scene's skin (reported when it is not a clip symbol).
    explicit SkinContract(cranix::ViewContract& contract);

    const std::shared_ptr<runtime::MovieClip>& skin() const { return skin_; }
    const std::string& skinID() const { return skinID_; }

    // The child of that instance name directly in `parent` (`where` names
    // `parent` in the message), as a T.
    template <class T = runtime::DisplayObject>
    std::shared_ptr<T> requireChild(const runtime::DisplayObjectContainer& parent, std::string_view name,
                                    const std::string& where) {
        return std::dynamic_pointer_cast<T>(requireChildOf(parent, name, where, isA<T>));
    }
    // A child of the skin itself.
    template <class T = runtime::DisplayObject>
    std::shared_ptr<T> requireSkinChild(std::string_view name) {
        return skin_ ? requireChild<T>(*skin_, name, "the skin \"" + skinID_ + "\"") : nullptr;
    }
    bool requireLabel(const runtime::MovieClip& clip, std::string_view label, const std::string& where);
    void requireClasses(std::initializer_list<std::string_view> names);
    // The view configures a sound collection (or leaf) of each id.
    void requireSounds(std::initializer_list<std::string_view> ids);
    void fail(const std::string& message);

    cranix::ViewContract& contract() { return contract_; }

private:
    template <class T>
    static bool isA(const runtime::DisplayObject& object) {
        if constexpr (std::is_base_of_v<T, runtime::DisplayObject>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&object) != nullptr;
        }
    }
    std::shared_ptr<runtime::DisplayObject> requireChildOf(const runtime::DisplayObjectContainer& parent,
                                                           std::string_view name, const std::string& where,
                                                           bool (*fits)(const runtime::DisplayObject&));

    cranix::ViewContract& contract_;
    std::string skinID_;
    std::shared_ptr<runtime::MovieClip> skin_;
};

}  // namespace app
