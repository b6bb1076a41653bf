/*
 * Checks that the skin, children, labels, classes and sounds a view relies on exist. The
 * constructor finds the skin, and the require methods then test single items against it or the
 * view. Problems are reported through the contract, and the checks carry on after one, so a single
 * run can list several.
 */
#include "app/view/common/SkinContract.h"

#include "cranix/check/Quoted.h"
#include "cranix/check/ViewContract.h"
#include "runtime/assets/AssetKind.h"
#include "runtime/display/MovieClip.h"
#include "runtime/xml/XmlElement.h"

namespace app {

namespace {

bool configures(const runtime::XmlElement& parent, std::string_view id) {
    // Searches nested sound elements depth first, so an id counts at any depth as long as each
    // element on the way is a "sound".
    for (const auto& sound : parent.children("sound")) {
        if (sound.attribute("id") == id || configures(sound, id)) return true;
    }
    return false;
}

}  // namespace

SkinContract::SkinContract(cranix::ViewContract& contract)
    : contract_(contract), skinID_(contract.scene().attribute("sceneSkinID")) {
    // An empty skin id reports nothing here and leaves skin_ null, and requireSkinChild() then
    // returns null without a message.
    if (!skinID_.empty()) skin_ = contract_.requireClip(contract_.view(), skinID_);
}

std::shared_ptr<runtime::DisplayObject> SkinContract::requireChildOf(const runtime::DisplayObjectContainer& parent,
                                                                     std::string_view name, const std::string& where,
                                                                     bool (*fits)(const runtime::DisplayObject&)) {
    auto child = parent.getChildByName(std::string(name));
    if (!child) {
        fail("no child " + cranix::quoted(name) + " in " + where);
        return nullptr;
    }
    // The caller passes the type test for its T, so a child of the wrong kind gets its own message
    // instead of looking like a missing one.
    if (!fits(*child)) {
        fail("the child " + cranix::quoted(name) + " in " + where + " is not of the kind the game needs");
        return nullptr;
    }
    return child;
}

bool SkinContract::requireLabel(const runtime::MovieClip& clip, std::string_view label, const std::string& where) {
    if (clip.hasLabel(label)) return true;
    fail("no label " + cranix::quoted(label) + " on " + where);
    return false;
}

void SkinContract::requireClasses(std::initializer_list<std::string_view> names) {
    for (const auto name : names) contract_.requireSymbol(contract_.view(), name, runtime::AssetKind::Class);
}

void SkinContract::requireSounds(std::initializer_list<std::string_view> ids) {
    for (const auto id : ids) {
        // Each absent id is reported separately and the loop goes on.
        if (!configures(contract_.view(), id)) fail("no sound " + cranix::quoted(id) + " configured");
    }
}

void SkinContract::fail(const std::string& message) { contract_.fail(contract_.view(), message); }

}  // namespace app
