/*
 * Checks that the class names in the compiled configurations can be turned into scenes and views.
 * Registration comes first, then each configuration is parsed and its scene tree walked; a name is
 * looked up in SynaptaSceneFactory, built, and its run-time type compared with the registered
 * description. A last test builds game views from small XML elements to see their attributes
 * arrive as properties.
 */
#include "app/ShellClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

#include "app/model/ConfigurationFiles.h"
#include "app/view/trolley_run/TrolleyRunGameView.h"
#include "app/view/flying_squirrel/FlyingSquirrelGameView.h"
#include "app/view/musical_garden/MusicalGardenGameView.h"
#include "cranix/scene/SceneSignals.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaApplication.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/xml/XmlElement.h"

namespace app {
namespace {

using cranix::RegisteredClass;
using cranix::SynaptaSceneFactory;

// Constructs the view and then injects the element's attributes, in that order because injection
// works on the finished object. The kind is checked with EXPECT since ASSERT can't be used in a
// function that returns a value. The caller has to destroy the view.
std::shared_ptr<cranix::ISceneView> build(const std::string& name, const std::string& element) {
    const auto& entry = SynaptaSceneFactory::getViewClass(name);
    EXPECT_EQ(entry.kind(), RegisteredClass::Kind::View) << name;
    const auto node = runtime::XmlElement::parse(element);
    auto view = entry.constructView(node, std::make_shared<cranix::Config>(runtime::Rectangle{0, 0, 720, 440}, nullptr), nullptr,
                                    std::make_shared<cranix::SceneSignals>(), nullptr, "", "test:mainView");
    entry.inject(*view, node, {"id", "class"});
    return view;
}

// The class a dotted name stands for: its last part ("HubScene").
std::string lastPart(const std::string& dottedName) { return dottedName.substr(dottedName.rfind('.') + 1); }

// A failed ASSERT leaves only this function, so the walk goes on and one run reports all the bad
// names.
void expectBuildsItsClass(const std::string& name, RegisteredClass::Kind kind) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(SynaptaSceneFactory::hasClass(name));
    const auto& entry = SynaptaSceneFactory::getClass(name);
    ASSERT_EQ(entry.kind(), kind);
    EXPECT_EQ(entry.description().name(), lastPart(name));
    if (kind == RegisteredClass::Kind::Scene) {
        const auto scene = entry.constructScene();
        // typeid on the dereferenced pointer gives the type of the object built, not the static
        // type of the pointer.
        EXPECT_EQ(std::type_index(typeid(*scene)), entry.description().type());
    } else {
        const auto view = build(name, R"(<view id="mainView"/>)");
        EXPECT_EQ(std::type_index(typeid(*view)), entry.description().type());
        view->destroy();
    }
}

// Scenes nest, so this calls itself on each scene and ends at those without child scenes. A view
// without a class attribute is checked as the default view class.
void expectClassesOf(const runtime::XmlElement& parent) {
    for (const auto& scene : parent.children("scene")) {
        expectBuildsItsClass(scene.attribute("class"), RegisteredClass::Kind::Scene);
        for (const auto& view : scene.children("view")) {
            expectBuildsItsClass(view.hasAttribute("class") ? view.attribute("class")
                                                            : SynaptaSceneFactory::DEFAULT_VIEW_CLASS,
                                 RegisteredClass::Kind::View);
        }
        expectClassesOf(scene);
    }
}

// Every class a compiled configuration names is registered as the kind its
// element needs, and builds an object of the class its dotted name ends in.
TEST(ShellClasses, EveryClassTheConfigurationsNameBuildsAnObjectOfThatClass) {
    // Both registrations must come before the walk: configurations may name framework classes
    // beside the application's own.
    registerShellClasses();
    cranix::SynaptaApplication::activateFrameworkClasses();
    for (const auto& file : ConfigurationFiles::all()) {
        SCOPED_TRACE(std::string(file.path));
        expectClassesOf(runtime::XmlElement::parse(file.text));
    }
}

TEST(ShellClasses, GameViewsTakeTheirPropertiesFromTheViewElement) {
    registerShellClasses();
    // Without a worldName attribute each view keeps its own default. The later view, given
    // OtherLayout, shows that the attribute replaces it.
    const auto fallbacks = build("bixandnuna.view.trolley_run.TrolleyRunGameView", R"(<view id="mainView"/>)");
    EXPECT_EQ(std::dynamic_pointer_cast<TrolleyRunGameView>(fallbacks)->worldName, "TRLevelLayout");
    const auto squirrel = build("bixandnuna.view.flying_squirrel.FlyingSquirrelGameView", R"(<view id="mainView"/>)");
    EXPECT_EQ(std::dynamic_pointer_cast<FlyingSquirrelGameView>(squirrel)->worldName, "FSLevelLayout");
    const auto trolley = build("bixandnuna.view.trolley_run.TrolleyRunGameView",
                               R"(<view id="mainView" worldName="OtherLayout"/>)");
    EXPECT_EQ(std::dynamic_pointer_cast<TrolleyRunGameView>(trolley)->worldName, "OtherLayout");
    const auto garden = build("bixandnuna.view.musical_garden.MusicalGardenGameView",
                              R"(<view id="mainView" force2pmouse="true"/>)");
    EXPECT_TRUE(std::dynamic_pointer_cast<MusicalGardenGameView>(garden)->force2pmouse);
    for (const auto& view : {fallbacks, squirrel, trolley, garden}) view->destroy();
}

}  // namespace
}  // namespace app
