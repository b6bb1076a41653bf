#include "cranix/check/ConfigurationCheck.h"

#include <set>

#include "cranix/check/ConfigurationFault.h"
#include "cranix/check/ViewContract.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/xml/XmlParseError.h"

namespace cranix {

namespace {

using runtime::XmlElement;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string where(const runtime::SourceRef& source) { return source.file + ":" + std::to_string(source.line); }

// The view elements the scene factory builds: the `view` children, or the
// scene element itself standing for the default view made of its buttons.
std::vector<XmlElement> viewsOf(const XmlElement& scene) {
    auto views = scene.children("view");
    if (views.empty()) views.push_back(scene);
    return views;
}

// Reports each value of `key` among the children named `element` that an
// earlier child already has.
void requireUnique(ViewContract& contract, const XmlElement& parent, const char* element, const char* key,
                   const std::string& what) {
    std::set<std::string> seen;
    for (const auto& child : parent.children(element)) {
        const auto value = child.attribute(key);
        if (!seen.insert(value).second) contract.fail(child, what + " " + quoted(value) + " is used twice");
    }
}

}  // namespace

std::vector<runtime::AssetIssue> ConfigurationCheck::run(std::span<const runtime::EmbeddedFile> files) {
    issues_.clear();
    sceneIDs_.clear();
    std::vector<Parsed> parsed;
    for (const auto& file : files) {
        try {
            parsed.push_back({std::string(file.path), XmlElement::parse(file.text, file.path)});
        } catch (const runtime::XmlParseError& error) {
            issues_.push_back({{std::string(file.path), error.line()}, "", "not well-formed XML: " + error.reason()});
        }
    }
    for (const auto& file : parsed) collectScenes(file, file.root);
    for (const auto& file : parsed) {
        for (const auto& scene : file.root.children("scene")) checkScene(file.file, scene);
        ViewContract root(file.file, {}, file.root, library_, issues_);
        for (const auto& check : documentChecks_) check(root);
    }
    return std::move(issues_);
}

void ConfigurationCheck::collectScenes(const Parsed& parsed, const XmlElement& parent) {
    for (const auto& scene : parent.children("scene")) {
        const auto id = scene.attribute("sceneID");
        const runtime::SourceRef source{parsed.file, scene.line()};
        if (id.empty()) {
            issues_.push_back({source, ConfigurationFault::describe(scene), "a scene needs a sceneID"});
        } else if (const auto [first, added] = sceneIDs_.emplace(id, source); !added) {
            issues_.push_back({source, ConfigurationFault::describe(scene),
                               "sceneID is declared already at " + where(first->second)});
        }
        collectScenes(parsed, scene);
    }
}

void ConfigurationCheck::checkScene(const std::string& file, const XmlElement& scene) {
    ViewContract contract(file, scene, scene, library_, issues_);
    const auto className = scene.attribute("class");
    if (className.empty()) {
        contract.fail(scene, "a scene needs a class");
    } else if (contract.requireClass(scene, className) &&
               SynaptaSceneFactory::getClass(className).kind() != RegisteredClass::Kind::Scene) {
        contract.fail(scene, quoted(className) + " is not a scene class");
    }
    const auto entry = scene.attribute("entrySceneID");
    if (!entry.empty()) {
        bool found = false;
        for (const auto& child : scene.children("scene")) found = found || child.attribute("sceneID") == entry;
        if (!found) contract.fail(scene, "entrySceneID " + quoted(entry) + " names no child scene");
    }
    requireUnique(contract, scene, "view", "id", "view id");
    for (const auto& view : viewsOf(scene)) checkView(file, scene, view);
    for (const auto& child : scene.children("scene")) checkScene(file, child);
}

void ConfigurationCheck::checkView(const std::string& file, const XmlElement& scene, const XmlElement& view) {
    ViewContract contract(file, scene, view, library_, issues_);
    const auto className = view.hasAttribute("class") && view.name() == "view" ? view.attribute("class")
                                                                                : SynaptaSceneFactory::DEFAULT_VIEW_CLASS;
    const RegisteredClass* entry = nullptr;
    if (contract.requireClass(view, className)) {
        entry = &SynaptaSceneFactory::getClass(className);
        if (entry->kind() != RegisteredClass::Kind::View) {
            contract.fail(view, quoted(className) + " is not a view class");
            entry = nullptr;
        }
    }
    const auto skin = scene.attribute("sceneSkinID");
    if (!skin.empty()) contract.requireButtonsIn(skin);
    requireUnique(contract, view, "button", "id", "button id");
    requireUnique(contract, view, "navigation", "signal", "navigation signal");
    for (const auto& button : view.children("button")) {
        if (button.hasAttribute("onClickSoundRef")) contract.requireSound(button, button.attribute("onClickSoundRef"));
    }
    checkSounds(contract, view);
    if (entry && entry->contractCheck()) entry->contractCheck()(contract);
    for (const auto& navigation : view.children("navigation")) checkNavigation(contract, navigation);
}

// A sound element with children is a collection; each leaf names a sound.
void ConfigurationCheck::checkSounds(ViewContract& contract, const XmlElement& parent) {
    for (const auto& sound : parent.children("sound")) {
        if (sound.children("sound").empty()) {
            contract.requireSound(sound, sound.attribute("id"));
        } else {
            checkSounds(contract, sound);
        }
    }
}

void ConfigurationCheck::checkNavigation(ViewContract& contract, const XmlElement& navigation) {
    const auto target = navigation.attribute("id");
    if (target.starts_with("$")) {
        if (target != "$previous") contract.fail(navigation, "unknown directive " + quoted(target));
    } else if (!navigation.hasAttribute("type") || navigation.attribute("type") == "scene") {
        if (!sceneIDs_.contains(target) && !contract.handles(target)) contract.fail(navigation, "the target " + quoted(target) + " is no declared scene");
    }
}

}  // namespace cranix
