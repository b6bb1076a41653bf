/*
 * Steps a small tree of scenes through the frame loop and checks which parts update and in what
 * order. The tests build the same XML tree, prepare and then activate the root, run a frame and
 * compare the journal with the expected calls. One of them also navigates away in the middle of a
 * frame.
 */
#include <gtest/gtest.h>

#include "cranix/synapta/SynaptaFixture.h"

namespace synaptatest {
namespace {

constexpr const char* CHAIN = R"(<config>
  <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="a">
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="a" entrySceneID="a1">
      <scene class="cranix.synapta.scene.SynaptaScene" sceneID="a1"/>
    </scene>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="b"/>
  </scene>
</config>)";

class UpdateChainTest : public SynaptaFixture {};

TEST_F(UpdateChainTest, OneFrameRunsTheWholeChainOnceInRegistrationOrder) {
    build(CHAIN);
    root->registerObject(std::make_shared<Recorder>("root.after"), AbstractSceneManagerScene::IUPDATEABLE_FLAG);
    root->prepare();
    loop.runFrame();
    EXPECT_TRUE(journal().empty()) << "the root steps nothing before it is activated";

    root->activate();
    loop.runFrame();
    // Scene a's update manager holds its scene manager (current: a1) before its view.
    EXPECT_EQ(journal(), (Calls{"a1:mainView.update", "a1:mainView.first", "a1:mainView.second", "a:mainView.update",
                                "a:mainView.first", "a:mainView.second", "root.after"}));
    EXPECT_TRUE(capture.contains("root added update listener"));
}

TEST_F(UpdateChainTest, AViewThatNavigatesFromItsUpdateOutlivesItAndTheNewSceneWaitsForTheNextFrame) {
    build(CHAIN);
    root->prepare();
    root->activate();
    {
        // Held only by its scene, which drops it inside the handler.
        const auto a = viewOf("a");
        // Captures a raw pointer because the handler is stored in the view itself; a shared_ptr
        // here would make the view keep itself alive.
        a->onUpdate = [view = a.get()] { view->navigate(R"(<navigation id="b"/>)"); };
    }
    loop.runFrame();
    EXPECT_EQ(root->sceneManager()->currentScene(), scene("b"));
    // Scene a1 steps before a's view, so its entries stay, while a's own first and second drop out
    // once the view has navigated away.
    EXPECT_EQ(journal(), (Calls{"a1:mainView.update", "a1:mainView.first", "a1:mainView.second", "a:mainView.update"}));

    journal().clear();
    loop.runFrame();
    EXPECT_EQ(journal(), (Calls{"b:mainView.update", "b:mainView.first", "b:mainView.second"}));
}

}  // namespace
}  // namespace synaptatest
