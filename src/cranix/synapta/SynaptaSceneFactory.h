#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "cranix/synapta/RegisteredClass.h"
#include "runtime/xml/XmlElement.h"

namespace cranix {

class Config;
class IScene;

// Builds scenes, and recursively their child scenes, from `scene` elements,
// finding each class in the class registry by the dotted name of the
// element's `class` attribute. Changes the configuration document: a scene
// element without a `view` child gets a "mainView" view element made of its
// `accessible`, `button` and `navigation` children.
class SynaptaSceneFactory {
public:
    // The view class of a view element without `class`; the scene view
    // registers itself under this name.
    static constexpr const char* DEFAULT_VIEW_CLASS = "cranix.synapta.view.SynaptaSceneView";
    static constexpr const char* DEFAULT_VIEW_ID = "mainView";

    SynaptaSceneFactory() = delete;

    // Adds the classes to the registry; a class under a name already
    // registered replaces the earlier one.
    static void activate(std::initializer_list<RegisteredClass> classes);
    // Forgets every registered class.
    static void reset();
    // The class registered under `dottedName`; throws std::runtime_error when there is none.
    static const RegisteredClass& getClass(const std::string& dottedName);
    static bool hasClass(const std::string& dottedName);
    // The view class registered under `dottedName`; throws std::runtime_error
    // when there is none or it is a scene class.
    static const RegisteredClass& getViewClass(const std::string& dottedName);

    // The scene of the element with its whole subtree built, initialised and
    // registered, nothing prepared. Every error goes to the caller.
    static std::shared_ptr<IScene> fromXML(const runtime::XmlElement& node, const std::shared_ptr<Config>& config);

private:
    static void makeDefaultView(runtime::XmlElement& node);
};

}  // namespace cranix
