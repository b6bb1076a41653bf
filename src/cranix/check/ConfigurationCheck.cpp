/*
 * Walks the configuration files and gathers faults in a list instead of stopping at the first one.
 * run() parses the files, collects the scene ids of all of them and only then checks the scene
 * trees, so a navigation may target a scene declared later or in another file. checkScene descends
 * through nested scenes and hands each view to checkView, which takes one ViewContract through the
 * property, button, sound and navigation checks. The contracts append to issues_, the same list
 * the parsing and collecting steps fill, and the navigation check reads sceneIDs_.
 */
#include "cranix/check/ConfigurationCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "cranix/check/ConfigurationFault.h"
#include "cranix/check/ViewContract.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/xml/XmlParseError.h"
#include "utils/injection/NumberParser.h"
#include "utils/injection/PropertyType.h"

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
        // The set keeps the first occurrence, so a value used three times gives two faults, at the
        // second and at the third child.
        if (!seen.insert(value).second) contract.fail(child, what + " " + quoted(value) + " is used twice");
    }
}

// The whole text is one number of that form: the injector would read "5px"
// or "1e9" as 5 or 1 without a word.
bool wholeText(const std::string& text, bool fraction) {
    const double value = fraction ? utils::NumberParser::parseFloat(text) : utils::NumberParser::parseInt(text);
    if (std::isnan(value)) return false;
    // Leading blanks and one sign are skipped, so "-12" leaves "12" to scan. Trailing blanks are
    // not: "12 " is refused because the blank is not among the allowed characters.
    size_t at = text.find_first_not_of(" \t\r\n");
    if (at != std::string::npos && (text[at] == '+' || text[at] == '-')) ++at;
    // Only a lower-case prefix on a whole number counts as hex: "0x1F" leaves "1F" to scan, while
    // "0X1F" is scanned as decimal and refused at the "X".
    const bool hex = !fraction && text.compare(at, 2, "0x") == 0;
    if (hex) at += 2;
    const auto allowed = hex ? "0123456789abcdefABCDEF" : fraction ? "0123456789.eE+-" : "0123456789";
    // The size test demands at least one character after the sign and prefix, so a bare "0x" does
    // not pass.
    return at < text.size() && text.find_first_not_of(allowed, at) == std::string::npos;
}

// What is wrong with `text` as a value of a property of that type, or "".
// Whole numbers must fit their field: the injector would wrap them.
std::string valueFault(const std::string& type, const std::string& text) {
    const auto whole = [&](double min, double max) -> std::string {
        if (!wholeText(text, false)) return "is not a whole number";
        const double value = utils::NumberParser::parseInt(text);
        // The comparison is made in double, which holds both 32-bit ranges exactly. For uint32_t,
        // 4294967296 lies above the maximum 4294967295 and gives "is out of range [0,
        // 4294967295]".
        if (value < min || value > max) {
            return "is out of range [" + std::to_string(static_cast<int64_t>(min)) + ", " +
                   std::to_string(static_cast<int64_t>(max)) + "]";
        }
        return "";
    };
    if (type == utils::PropertyType<int32_t>::name()) {
        return whole(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
    if (type == utils::PropertyType<uint32_t>::name()) return whole(0, std::numeric_limits<uint32_t>::max());
    if (type == utils::PropertyType<double>::name()) {
        return wholeText(text, true) && std::isfinite(utils::NumberParser::parseFloat(text)) ? ""
                                                                                              : "is not a finite number";
    }
    if (type == utils::PropertyType<bool>::name()) return text == "true" || text == "false" ? "" : "is not true or false";
    // A property of any other type accepts whatever text it is given.
    return "";
}

}  // namespace

std::vector<runtime::AssetIssue> ConfigurationCheck::run(std::span<const runtime::EmbeddedFile> files) {
    // Both members are reset so that a second run does not report the faults of the first or take
    // its scene ids for duplicates.
    issues_.clear();
    sceneIDs_.clear();
    std::vector<Parsed> parsed;
    for (const auto& file : files) {
        try {
            parsed.push_back({std::string(file.path), XmlElement::parse(file.text, file.path)});
        } catch (const runtime::XmlParseError& error) {
            // The other files are still checked. This one is left out of `parsed`, so its scene
            // ids stay unknown and navigations to them from other files can be reported as well.
            issues_.push_back({{std::string(file.path), error.line()}, "", "not well-formed XML: " + error.reason()});
        }
    }
    for (const auto& file : parsed) collectScenes(file, file.root);
    for (const auto& file : parsed) {
        for (const auto& scene : file.root.children("scene")) checkScene(file.file, scene);
        // A document check sees a null scene and the root element as its view. It runs once for
        // each parsed file, after the scenes of that file.
        ViewContract root(file.file, {}, file.root, library_, issues_);
        for (const auto& check : documentChecks_) check(root);
    }
    return std::move(issues_);
}

void ConfigurationCheck::collectScenes(const Parsed& parsed, const XmlElement& parent) {
    for (const auto& scene : parent.children("scene")) {
        const auto id = scene.attribute("sceneID");
        const runtime::SourceRef source{parsed.file, scene.line()};
        // emplace leaves the first declaration in place, so each later duplicate points back to
        // it. A scene that is faulted here still has its nested scenes collected below.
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
    // The kind is looked up only once requireClass has found the name, so an unregistered class
    // gives one fault and getClass is not asked for it.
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
        // Only direct children count: an entrySceneID that names a grandchild is reported.
        for (const auto& child : scene.children("scene")) found = found || child.attribute("sceneID") == entry;
        if (!found) contract.fail(scene, "entrySceneID " + quoted(entry) + " names no child scene");
    }
    requireUnique(contract, scene, "view", "id", "view id");
    for (const auto& view : viewsOf(scene)) checkView(file, scene, view);
    for (const auto& child : scene.children("scene")) checkScene(file, child);
}

void ConfigurationCheck::checkView(const std::string& file, const XmlElement& scene, const XmlElement& view) {
    ViewContract contract(file, scene, view, library_, issues_);
    // A scene element standing in for its own view carries the name of a scene class in "class",
    // so the default view class is used for it.
    const auto className = view.hasAttribute("class") && view.name() == "view" ? view.attribute("class")
                                                                                : SynaptaSceneFactory::DEFAULT_VIEW_CLASS;
    // This stays null unless the class is registered as a view. The property check and the class's
    // own check are then skipped, while buttons, sounds and navigations are still checked.
    const RegisteredClass* entry = nullptr;
    if (contract.requireClass(view, className)) {
        entry = &SynaptaSceneFactory::getClass(className);
        if (entry->kind() != RegisteredClass::Kind::View) {
            contract.fail(view, quoted(className) + " is not a view class");
            entry = nullptr;
        }
    }
    // "class" and "id" are not looked up as properties. A scene standing in for its view is left
    // out altogether, since its attributes, such as sceneID and sceneSkinID, describe the scene.
    if (entry && view.name() == "view") checkProperties(contract, view, *entry, {"class", "id"});
    const auto skin = scene.attribute("sceneSkinID");
    if (!skin.empty()) contract.requireButtonsIn(skin);
    requireUnique(contract, view, "button", "id", "button id");
    requireUnique(contract, view, "navigation", "signal", "navigation signal");
    for (const auto& button : view.children("button")) {
        if (button.hasAttribute("onClickSoundRef")) contract.requireSound(button, button.attribute("onClickSoundRef"));
    }
    checkSounds(contract, view);
    // The class's own check may call handlesTarget on this contract, so it must run before the
    // navigations. In the other order the targets it claims would be reported as undeclared
    // scenes.
    if (entry && entry->contractCheck()) entry->contractCheck()(contract);
    for (const auto& navigation : view.children("navigation")) checkNavigation(contract, navigation);
}

// A sound element with children is a collection; each leaf names a sound.
void ConfigurationCheck::checkSounds(ViewContract& contract, const XmlElement& parent) {
    for (const auto& sound : parent.children("sound")) {
        // This comes before the test for children, so loops is checked on collections as well as
        // on leaves.
        if (sound.hasAttribute("loops")) {
            const auto loops = sound.attribute("loops");
            // "2.5" is refused by valueFault as no whole number. "-1" fits an int32_t and passes
            // there, so the separate test below zero catches it.
            const auto fault = loops == "max" ? "" : valueFault(utils::PropertyType<int32_t>::name(), loops);
            if (!fault.empty() || utils::NumberParser::parseInt(loops) < 0) {
                contract.fail(sound, "attribute loops " + (fault.empty() ? "is negative" : fault) + ": " + quoted(loops));
            }
        }
        if (sound.children("sound").empty()) {
            contract.requireSound(sound, sound.attribute("id"));
        } else {
            checkSounds(contract, sound);
        }
    }
}

// Each attribute names a writable property of the class, with a value the
// injector reads as written.
void ConfigurationCheck::checkProperties(ViewContract& contract, const XmlElement& element, const RegisteredClass& entry,
                                         const std::set<std::string>& skip) {
    const auto& description = entry.description();
    for (const auto& [name, text] : element.attributes()) {
        if (skip.contains(name)) continue;
        // The tests go from unknown name to read-only to bad value, so one attribute gives at most
        // one fault.
        const auto* property = description.find(name);
        if (!property) {
            contract.fail(element, "attribute " + name + " names no property of " + entry.name());
        } else if (!property->writable()) {
            contract.fail(element, "attribute " + name + " names a read-only property of " + entry.name());
        } else if (const auto fault = valueFault(property->type, text); !fault.empty()) {
            contract.fail(element, "attribute " + name + " " + fault + ": " + quoted(text));
        }
    }
}

void ConfigurationCheck::checkNavigation(ViewContract& contract, const XmlElement& navigation) {
    const auto target = navigation.attribute("id");
    // A leading "$" marks a directive, which is never looked up among the scene ids. Without a
    // type the target must be a scene, and with a type other than "scene" it is not checked.
    if (target.starts_with("$")) {
        if (target != "$previous") contract.fail(navigation, "unknown directive " + quoted(target));
    } else if (!navigation.hasAttribute("type") || navigation.attribute("type") == "scene") {
        if (!sceneIDs_.contains(target) && !contract.handles(target)) contract.fail(navigation, "the target " + quoted(target) + " is no declared scene");
    }
}

}  // namespace cranix
