/*
 * Answers a check's questions about one view by looking names up in the asset library and the
 * scene factory, and turns each miss into an issue. The require methods build on each other: the
 * child, label and button checks go through requireClip, which goes through requireSymbol, so a
 * missing clip is reported there and the later steps are skipped. All faults end in fail().
 */
#include "cranix/check/ViewContract.h"

#include "cranix/audio/AudioClipRegistration.h"
#include "cranix/check/ConfigurationFault.h"
#include "cranix/check/Quoted.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"

namespace cranix {

// The file name and elements are held by value, but the library and the issue list are references
// and must outlive the contract.
ViewContract::ViewContract(std::string file, runtime::XmlElement scene, runtime::XmlElement view,
                           const runtime::AssetLibrary& library, std::vector<runtime::AssetIssue>& issues)
    : file_(std::move(file)), scene_(std::move(scene)), view_(std::move(view)), library_(library), issues_(issues) {}

std::string ViewContract::sceneAttribute(std::string_view name) const {
    // The climb starts at the scene itself, so an inner scene's value hides an outer one. An
    // attribute that is present but empty also ends the search.
    for (auto node = scene_; !node.isNull(); node = node.parent()) {
        if (node.name() == "scene" && node.hasAttribute(name)) return node.attribute(name);
    }
    return {};
}

void ViewContract::fail(const runtime::XmlElement& at, std::string message) {
    issues_.push_back({{file_, at.line()}, ConfigurationFault::describe(at), std::move(message)});
}

bool ViewContract::requireSymbol(const runtime::XmlElement& at, std::string_view name, runtime::AssetKind kind) {
    // The result can be empty, which separates a name the library does not know from a symbol of
    // another kind. The two cases get different messages.
    const auto found = library_.kind(name);
    if (found == kind) return true;
    fail(at, found ? quoted(name) + " is a " + std::string(runtime::assetKindName(*found)) + " symbol, not a " +
                         std::string(runtime::assetKindName(kind))
                   : "no " + std::string(runtime::assetKindName(kind)) + " symbol " + quoted(name) + " in the assets");
    return false;
}

std::shared_ptr<runtime::MovieClip> ViewContract::requireClip(const runtime::XmlElement& at, std::string_view name) {
    if (!requireSymbol(at, name, runtime::AssetKind::Clip)) return nullptr;
    return library_.newClip(name);
}

bool ViewContract::requireChild(const runtime::XmlElement& at, std::string_view clip, std::string_view child) {
    const auto skin = requireClip(at, clip);
    if (!skin) return false;
    if (AudioClipRegistration::findChildByName(child, *skin)) return true;
    fail(at, "no child " + quoted(child) + " in the skin " + quoted(clip));
    return false;
}

bool ViewContract::requireLabel(const runtime::XmlElement& at, std::string_view clip, std::string_view label) {
    const auto skin = requireClip(at, clip);
    if (!skin) return false;
    if (skin->hasLabel(label)) return true;
    fail(at, "no label " + quoted(label) + " on the clip " + quoted(clip));
    return false;
}

bool ViewContract::requireClass(const runtime::XmlElement& at, std::string_view dottedName) {
    if (SynaptaSceneFactory::hasClass(std::string(dottedName))) return true;
    fail(at, "no class registered under the name " + quoted(dottedName));
    return false;
}

void ViewContract::requireButtonsIn(std::string_view clip) {
    // A missing clip gives a single fault at the view instead of one for every button, while a
    // missing child is reported at its own button.
    const auto skin = requireClip(view_, clip);
    if (!skin) return;
    for (const char* kind : {"button", "toggleButton"}) {
        for (const auto& button : view_.children(kind)) {
            const auto id = button.attribute("id");
            if (!AudioClipRegistration::findChildByName(id, *skin)) {
                fail(button, "no child " + quoted(id) + " in the skin " + quoted(clip));
            }
        }
    }
}

}  // namespace cranix
