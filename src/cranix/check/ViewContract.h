#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/AssetIssue.h"
#include "runtime/assets/AssetKind.h"
#include "runtime/xml/XmlElement.h"

namespace runtime {
class AssetLibrary;
class MovieClip;
}  // namespace runtime

namespace cranix {

// What the configuration check hands a view class's own check: one
// configured view element, its scene, the asset catalogue, and the helpers
// that report a fault as "file:line: element: what is wrong". Every
// require... reports its own fault and returns whether the thing is there.
//
// A view class takes part by declaring
//     static void checkConfiguration(cranix::ViewContract& contract);
// RegisteredClass::view<T> finds it; nothing else needs registering.
class ViewContract {
public:
    ViewContract(std::string file, runtime::XmlElement scene, runtime::XmlElement view,
                 const runtime::AssetLibrary& library, std::vector<runtime::AssetIssue>& issues);

    // The file's path as the checker was given it ("config/config_hub.xml").
    const std::string& file() const { return file_; }
    // The scene element; null for a document check.
    const runtime::XmlElement& scene() const { return scene_; }
    // The view element; the root element for a document check.
    const runtime::XmlElement& view() const { return view_; }
    const runtime::AssetLibrary& library() const { return library_; }
    // The attribute on the scene element or the nearest enclosing scene
    // that has it ("uniqueGamePrefix"); "" when none has.
    std::string sceneAttribute(std::string_view name) const;

    void fail(const runtime::XmlElement& at, std::string message);

    // `name` is a catalogue symbol of that kind.
    bool requireSymbol(const runtime::XmlElement& at, std::string_view name, runtime::AssetKind kind);
    bool requireSound(const runtime::XmlElement& at, std::string_view name) {
        return requireSymbol(at, name, runtime::AssetKind::Sound);
    }
    // A new instance of the clip symbol, or null after reporting.
    std::shared_ptr<runtime::MovieClip> requireClip(const runtime::XmlElement& at, std::string_view name);
    // The clip has a child of that instance name, at any depth on its first frame.
    bool requireChild(const runtime::XmlElement& at, std::string_view clip, std::string_view child);
    bool requireLabel(const runtime::XmlElement& at, std::string_view clip, std::string_view label);
    // `dottedName` is registered with the scene factory.
    bool requireClass(const runtime::XmlElement& at, std::string_view dottedName);
    // Every `button` and `toggleButton` child of the view is a child of the clip.
    void requireButtonsIn(std::string_view clip);

    // A navigation target the view handles itself rather than a scene id;
    // the navigation check, which runs after the class's own, accepts it.
    void handlesTarget(std::string target) { ownTargets_.insert(std::move(target)); }
    bool handles(const std::string& target) const { return ownTargets_.contains(target); }

private:
    std::string file_;
    runtime::XmlElement scene_;
    runtime::XmlElement view_;
    const runtime::AssetLibrary& library_;
    std::vector<runtime::AssetIssue>& issues_;
    std::set<std::string> ownTargets_;
};

}  // namespace cranix
