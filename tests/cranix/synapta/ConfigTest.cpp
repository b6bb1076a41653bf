/*
 * Checks what the configuration object drops when destroyed and how it reads the static XML
 * document. Destroying it clears the restart listeners, the rectangle and the stage but leaves the
 * navigation table usable. The document is looked up on each call, so replacing it or changing its
 * nodes shows at once.
 */
#include "cranix/synapta/Config.h"

#include <gtest/gtest.h>

#include "cranix/scene/NavigationTable.h"
#include "cranix/synapta/SynaptaFixture.h"

namespace synaptatest {
namespace {

class ConfigTest : public SynaptaFixture {};

TEST_F(ConfigTest, DestroyEmptiesTheRestartNotifierAndDropsRectangleAndStageButKeepsNavigation) {
    EXPECT_EQ(config->applicationRect(), (runtime::Rectangle{0, 0, 720, 440}));
    EXPECT_EQ(config->applicationStage(), stage);
    int restarts = 0;
    config->restartSignal->add([&restarts] { ++restarts; });
    config->navigationTable->registerNavigation("home", runtime::XmlElement::parse(R"(<navigation id="hub"/>)"));
    config->restartSignal->dispatch();

    config->destroy();
    // The signal itself still exists after destroy() and can be dispatched; it just has no
    // listeners, so the count stays at 1 from the first dispatch.
    config->restartSignal->dispatch();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(config->restartSignal->numListeners(), 0u);
    EXPECT_EQ(config->applicationRect(), runtime::Rectangle{});
    EXPECT_EQ(config->applicationStage(), nullptr);
    EXPECT_EQ(config->navigationTable->getNavigationNode("home").attribute("id"), "hub");
}

TEST_F(ConfigTest, ReadsTheLiveDocumentAndTheFirstSceneOfItsRoot) {
    Config::CONFIG_XML = runtime::XmlElement::parse(
        R"(<config><Revision/><scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="first"/>)"
        R"(<scene sceneID="second"/></config>)");
    // The same node, not an equal copy, so changes made through either one are seen by both.
    EXPECT_TRUE(config->configData().isSameNode(Config::CONFIG_XML));
    EXPECT_EQ(config->rootSceneNode().attribute("sceneID"), "first");

    // Building the scene writes a default view element into its node, and the next check finds it
    // in the document.
    SynaptaSceneFactory::fromXML(config->rootSceneNode(), config)->destroy();
    EXPECT_EQ(config->configData().child("scene").xml(),
              R"(<scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="first"><view id="mainView"/></scene>)");

    Config::CONFIG_XML = runtime::XmlElement::parse("<config><localUI/></config>");
    // A document without a scene gives a null node rather than an error.
    EXPECT_TRUE(config->rootSceneNode().isNull());
}

}  // namespace
}  // namespace synaptatest
