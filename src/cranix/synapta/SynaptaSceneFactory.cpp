/*
 * Keeps one table of scene and view classes by dotted name and turns a scene element into a live
 * tree of scenes. A scene is constructed, given its attributes and initialised before its views
 * are registered; its child scenes come last, each built in full by the same recursion before the
 * parent takes it. The classes must be in the table before fromXML runs, since a failed lookup
 * throws and ends the whole build.
 */
#include "cranix/synapta/SynaptaSceneFactory.h"

#include <map>
#include <stdexcept>

#include "cranix/scene/AbstractSceneManagerScene.h"
#include "cranix/scene/IScene.h"
#include "cranix/synapta/SynaptaSceneParams.h"
#include "utils/log/Debug.h"

namespace cranix {

using utils::Debug;

namespace {

std::map<std::string, RegisteredClass, std::less<>>& registry() {
    static std::map<std::string, RegisteredClass, std::less<>> classes;
    return classes;
}

}  // namespace

void SynaptaSceneFactory::activate(std::initializer_list<RegisteredClass> classes) {
    for (const auto& entry : classes) registry().insert_or_assign(entry.name(), entry);
}

void SynaptaSceneFactory::reset() { registry().clear(); }

bool SynaptaSceneFactory::hasClass(const std::string& dottedName) { return registry().contains(dottedName); }

// The reference points into the map: later activations leave it valid, though registering the same
// name again changes the class it shows, and reset ends it.
const RegisteredClass& SynaptaSceneFactory::getClass(const std::string& dottedName) {
    const auto found = registry().find(dottedName);
    if (found == registry().end()) {
        throw std::runtime_error("no class registered with the scene factory under the name: " + dottedName);
    }
    return found->second;
}

const RegisteredClass& SynaptaSceneFactory::getViewClass(const std::string& dottedName) {
    const auto& entry = getClass(dottedName);
    if (entry.kind() != RegisteredClass::Kind::View) {
        throw std::runtime_error("registered class is not a scene view: " + dottedName);
    }
    return entry;
}

std::shared_ptr<IScene> SynaptaSceneFactory::fromXML(const runtime::XmlElement& source,
                                                     const std::shared_ptr<Config>& config) {
    runtime::XmlElement node = source;
    if (!node.hasAttribute("class")) {
        throw std::runtime_error("no class attribute found on scene definition node : " + node.xml());
    }
    const auto& entry = getClass(node.attribute("class"));
    if (!entry.implementsIScene()) throw std::runtime_error("constructed object does not implement IScene");

    const auto scene = entry.constructScene();
    // The class attribute has already chosen the type, so it is not injected as a property.
    // Injection precedes init, which can then read the values.
    entry.inject(*scene, node, {"class"});
    scene->init(SynaptaSceneParams(config, node.attribute("sceneID")));

    if (node.children("view").empty()) makeDefaultView(node);
    for (const auto& view : node.children("view")) scene->registerView(view);
    for (const auto& childNode : node.children("scene")) {
        const auto child = fromXML(childNode, config);
        scene->registerObject(child, AbstractSceneManagerScene::ISCENE_FLAG);
        Debug::log("registered scene ::", child->sceneID());
    }
    return scene;
}

void SynaptaSceneFactory::makeDefaultView(runtime::XmlElement& node) {
    auto view = node.append(runtime::XmlElement::make("view"));
    view.setAttribute("id", DEFAULT_VIEW_ID);
    // Only these three names move; a sound child, for instance, stays on the scene element. The
    // view holds them grouped by name, not in document order.
    for (const char* name : {"accessible", "button", "navigation"}) {
        for (auto child : node.children(name)) {
            view.append(child);
            child.remove();
        }
    }
}

}  // namespace cranix
