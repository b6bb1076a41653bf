/*
 * Checks how a configuration document becomes a tree of scenes and, later, of views. Building
 * creates and registers the scenes, injects their attributes and rearranges the document itself;
 * views appear only when the root is prepared. The tests follow these two stages, first with one
 * document that succeeds and then with tables of small documents that fail, each with its exact
 * message. The errors are split the same way, into those raised by build and those raised by
 * prepare.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cranix/scene/NavigationTable.h"
#include "cranix/scene/TransitionTable.h"
#include "cranix/synapta/WipeTransitionEffector.h"
#include "cranix/synapta/SynaptaFixture.h"

namespace synaptatest {
namespace {

// Scene a has loose elements and no view, so a main view is made for it, while scene b brings its
// own views. The second outer scene has a class that is not registered and would raise an error if
// it were built, so a successful build shows that only the first one is used.
constexpr const char* TREE = R"(<config>
  <Revision>1</Revision>
  <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="a">
    <transition id="wipe" effector="WipeTransitionEffector" assetID="Wipe10"/>
    <navigation signal="home" id="a"/>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="a" resourceID="common" entrySceneID="a1">
      <button id="go" signal="next"/>
      <toggleButton id="t"/>
      <navigation signal="next" id="b"/>
      <accessible id="acc"/>
      <scene class="cranix.synapta.scene.SynaptaScene" sceneID="a1"/>
    </scene>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="b" sceneSkinID="BSkin" modal="true">
      <view id="mainView" class="test.view.RecordingView" label="hello"/>
      <view id="other"/>
    </scene>
  </scene>
  <scene class="not.read"/>
</config>)";

class SynaptaSceneFactoryTest : public SynaptaFixture {};

std::vector<std::string> registeredLines(const utils::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& line : capture.lines()) {
        // Cuts away whatever the log puts before the text, so that whole lines can be compared;
        // lines about other matters are skipped.
        if (const auto at = line.find("registered scene ::"); at != std::string::npos) lines.push_back(line.substr(at));
    }
    return lines;
}

TEST_F(SynaptaSceneFactoryTest, BuildsTheTreeWithInjectedAttributesAndSharedTransitions) {
    build(TREE);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->sceneID(), "root");
    EXPECT_EQ(root->entrySceneID, "a");
    EXPECT_EQ(scene("a")->resourceID, "common");
    EXPECT_EQ(scene("b")->sceneSkinID, "BSkin");
    EXPECT_TRUE(scene("b")->modal());
    EXPECT_EQ(root->sceneManager()->getScenes().size(), 2u);
    // A scene is registered with its parent once its own children are done, so a1 comes before a,
    // and b follows as the next child of the root.
    EXPECT_EQ(registeredLines(capture),
              (std::vector<std::string>{"registered scene :: a1", "registered scene :: a", "registered scene :: b"}));

    EXPECT_TRUE(std::dynamic_pointer_cast<WipeTransitionEffector>(root->transitionTable->getTransitionForID("wipe")));
    // Compares pointers: both children use the root's table itself, not one with equal contents.
    EXPECT_EQ(scene("a")->transitionTable, root->transitionTable);
    EXPECT_EQ(scene("b")->transitionTable, root->transitionTable);
    // The grandchild was registered with its parent before the parent got the root's table.
    const auto a1 = scene("a")->sceneManager()->getSceneByID("a1");
    EXPECT_NE(std::dynamic_pointer_cast<SynaptaScene>(a1)->transitionTable, root->transitionTable);

    // Navigation of the root's own view element is global.
    EXPECT_EQ(config->navigationTable->getNavigationNode("home").attribute("id"), "a");
    // The navigation for "next" stands inside scene a, so it stays out of the global table and the
    // lookup gives a null node.
    EXPECT_TRUE(config->navigationTable->getNavigationNode("next").isNull());
}

TEST_F(SynaptaSceneFactoryTest, MovesButtonsNavigationAndAccessibilityIntoAMadeMainView) {
    build(TREE);
    // The factory has changed the document in place, so scene a is read back from the config and
    // not from TREE.
    const auto a = config->configData().child("scene").children("scene").at(0);
    // The toggle button stays a direct child of the scene, while the accessible, button and
    // navigation elements move into a new view added at the end. Inside it accessible comes first,
    // although it stood last in the source. Scene a1 had nothing to move and receives an empty
    // main view.
    EXPECT_EQ(a.xml(),
              R"(<scene class="cranix.synapta.scene.SynaptaScene" sceneID="a" resourceID="common" entrySceneID="a1">)"
              R"(<toggleButton id="t"/>)"
              R"(<scene class="cranix.synapta.scene.SynaptaScene" sceneID="a1"><view id="mainView"/></scene>)"
              R"(<view id="mainView">)"
              R"(<accessible id="acc"/><button id="go" signal="next"/><navigation signal="next" id="b"/>)"
              R"(</view>)"
              R"(</scene>)");
    // The table refers to the element in the document, not to a copy, so the two must be the same
    // node.
    EXPECT_TRUE(scene("a")->viewTable->getView("mainView").isSameNode(a.child("view")));
}

TEST_F(SynaptaSceneFactoryTest, PreparingBuildsViewsWithTheSevenArgumentsAndTheSceneTitle) {
    build(TREE);
    root->prepare();
    root->activate();
    // The root's entrySceneID picks scene a, although nothing has navigated yet.
    EXPECT_EQ(root->sceneManager()->currentScene(), scene("a"));
    // The root's host has two layers: the first holds the view of the current scene, and the
    // second, for transitions, is empty because none is running.
    EXPECT_EQ(layer(*root, 0)->numChildren(), 1);
    EXPECT_EQ(layer(*root, 0)->getChildAt(0), scene("a")->view());
    EXPECT_EQ(std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(root->view())->numChildren(), 2);
    EXPECT_EQ(layer(*root, 1)->numChildren(), 0);

    const auto a = viewOf("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->viewTitle, "a:mainView");
    EXPECT_EQ(a->sceneSkinID, "SceneSkin");  // resourceID without sceneSkinID
    EXPECT_TRUE(a->viewNode.isSameNode(scene("a")->viewTable->getView("mainView")));
    EXPECT_EQ(a->config, config);
    EXPECT_EQ(a->assets, scene("a")->assets());
    EXPECT_EQ(a->signals, scene("a")->signals);
    EXPECT_EQ(a->subtitleManager, scene("a")->subtitleManager());
    EXPECT_TRUE(a->initialised);
    const auto a1 = std::dynamic_pointer_cast<SynaptaScene>(scene("a")->sceneManager()->getSceneByID("a1"));
    // Scene a1 has neither a resourceID nor a sceneSkinID, so its skin name stays empty, unlike
    // that of scene a above.
    EXPECT_EQ(shownView(*a1)->sceneSkinID, "");
    EXPECT_EQ(shownView(*a1)->viewTitle, "a1:mainView");

    // No frame is run between this call and the lookup of b's view, so the change of scene has to
    // take place within the dispatch.
    a->navigate(R"(<navigation id="b"/>)");
    const auto b = viewOf("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->label, "hello");
    EXPECT_EQ(b->sceneSkinID, "BSkin");
    EXPECT_TRUE(capture.contains("b setSceneView with value: [object RecordingView] 'b:mainView'"));
    EXPECT_TRUE(capture.contains("root setSceneView with value: null"));

    // A view built from another element keeps the title of the default view.
    b->navigate(R"(<navigation id="other" type="view"/>)");
    EXPECT_EQ(viewOf("b")->viewTitle, "b:mainView");
    // The element "other" has no label attribute. An empty label therefore shows that the view was
    // built anew, since the former one held "hello".
    EXPECT_EQ(viewOf("b")->label, "");
}

struct BuildError {
    const char* name;
    const char* scene;
    const char* message;
};

class SynaptaSceneFactoryErrors : public SynaptaFixture, public ::testing::WithParamInterface<BuildError> {};

TEST_P(SynaptaSceneFactoryErrors, FailWithTheirMessage) {
    // Each fragment becomes the content of a root scene, so it is read as the factory would read a
    // child scene or a transition.
    const auto xml = std::string("<config><scene class=\"cranix.synapta.scene.SynaptaRootScene\">") +
                     GetParam().scene + "</scene></config>";
    try {
        build(xml);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    // The count stays zero even for the case that names a view class as a scene: that class is
    // refused without an instance being made.
    EXPECT_EQ(RecordingView::constructed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SynaptaSceneFactoryErrors,
    ::testing::Values(
        BuildError{"MissingClass", R"(<scene sceneID="x"><button id="b"/></scene>)",
                   R"(no class attribute found on scene definition node : <scene sceneID="x"><button id="b"/></scene>)"},
        BuildError{"UnknownClass", R"(<scene class="no.such.Scene"/>)",
                   "no class registered with the scene factory under the name: no.such.Scene"},
        BuildError{"ViewClassAsScene", R"(<scene class="test.view.RecordingView"/>)",
                   "constructed object does not implement IScene"},
        BuildError{"UnknownAttribute", R"(<scene class="cranix.synapta.scene.SynaptaScene" colour="red"/>)",
                   "[object SynaptaScene] has no property colour"},
        BuildError{"MissingWipeClip", R"(<transition id="w" effector="WipeTransitionEffector" assetID="Nope"/>)",
                   "Could not getClass with name: Nope"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PrepareError {
    const char* name;
    const char* views;
    const char* message;
};

class SynaptaScenePrepareErrors : public SynaptaFixture, public ::testing::WithParamInterface<PrepareError> {};

TEST_P(SynaptaScenePrepareErrors, FailWhenTheViewIsBuilt) {
    // This call is outside the try block because the document must build without error. The
    // entrySceneID makes prepare reach scene s, and only then is its view class looked up and
    // constructed.
    build(std::string("<config><scene class=\"cranix.synapta.scene.SynaptaRootScene\" entrySceneID=\"s\">"
                      "<scene class=\"cranix.synapta.scene.SynaptaScene\" sceneID=\"s\">") +
          GetParam().views + "</scene></scene></config>");
    try {
        root->prepare();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// In the attribute case the message contains the title 's:mainView', so the view already exists
// when its attributes are set. In the last case the scene has a view element of its own, so no
// main view is made for it and the lookup of mainView fails.
INSTANTIATE_TEST_SUITE_P(
    Table, SynaptaScenePrepareErrors,
    ::testing::Values(
        PrepareError{"UnknownViewClass", R"(<view id="mainView" class="no.such.View"/>)",
                     "no class registered with the scene factory under the name: no.such.View"},
        PrepareError{"SceneClassAsView", R"(<view id="mainView" class="cranix.synapta.scene.SynaptaScene"/>)",
                     "registered class is not a scene view: cranix.synapta.scene.SynaptaScene"},
        PrepareError{"UnknownViewAttribute", R"(<view id="mainView" colour="red"/>)",
                     "[object RecordingView] 's:mainView' has no property colour"},
        PrepareError{"NoDefaultView", R"(<view id="other"/>)", "scene s has no view element with id: mainView"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegisteredClassTest, RefusesAClassWithoutATableOfItsOwn) {
    // Borrowed declares nothing, so any class table it offers is the one inherited from
    // SynaptaScene. Registration answers with std::logic_error, where the faulty documents above
    // give std::runtime_error.
    struct Borrowed : SynaptaScene {};
    EXPECT_THROW(RegisteredClass::scene<Borrowed>("test.Borrowed"), std::logic_error);
}

}  // namespace
}  // namespace synaptatest
