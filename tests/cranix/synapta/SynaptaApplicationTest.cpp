/*
 * Takes the application through a whole start-up on the fixture's stage and checks what is
 * displayed while the scene tree is built and once it is over. Each test stores its document in
 * Config::CONFIG_XML, adds the application to the stage and then calls init. One start succeeds
 * and ends with the entry scene running; the other names an unknown scene class and ends in an
 * exception.
 */
#include "cranix/synapta/SynaptaApplication.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "cranix/synapta/SynaptaFixture.h"
#include "runtime/core/Trace.h"
#include "runtime/display/TextField.h"
#include "utils/ui/ClipButton.h"

namespace synaptatest {
namespace {

constexpr const char* TWO_SCENES = R"(<config>
  <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="a">
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="a"/>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="b"/>
  </scene>
</config>)";

// The framework's application with the test view registered, its placeholder
// and root scene open to the test.
class TestApplication : public SynaptaApplication {
public:
    using SynaptaApplication::distractorView;
    using SynaptaApplication::rootScene;
    std::shared_ptr<runtime::DisplayObject> placeholderSeen;
    int childrenWhileBuilding = -1;

protected:
    void activateSceneViewDefinitions() override {
        // The recording view has to be registered under the default view name so that scenes which
        // name no view class get one that writes to the journal.
        SynaptaSceneFactory::activate({RegisteredClass::view<RecordingView>(SynaptaSceneFactory::DEFAULT_VIEW_CLASS)});
        SynaptaApplication::activateSceneViewDefinitions();
        // Both values are taken during start-up because a successful init removes the placeholder;
        // the shared pointer keeps it alive for the test to examine.
        placeholderSeen = distractorView;
        childrenWhileBuilding = numChildren();
    }
};

class SynaptaApplicationTest : public SynaptaFixture {
protected:
    ~SynaptaApplicationTest() override {
        // The button labels are static and start-up changes them to "up" and "over", so they are
        // put back for the tests that run after this one in the same process.
        app->destroy();
        utils::ClipButton::defaultEnabledLabel = "_up";
        utils::ClipButton::overLabel = "_over";
    }
    std::shared_ptr<TestApplication> app = std::make_shared<TestApplication>();
};

TEST_F(SynaptaApplicationTest, StartsTheEntrySceneAndRemovesThePlaceholder) {
    Config::CONFIG_XML = runtime::XmlElement::parse(TWO_SCENES);
    stage->addChild(app);
    app->init();

    // While the tree was built the placeholder was the only child.
    EXPECT_EQ(app->childrenWhileBuilding, 1);
    auto placeholder = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(app->placeholderSeen);
    ASSERT_NE(placeholder, nullptr);
    auto text = std::dynamic_pointer_cast<runtime::TextField>(placeholder->getChildAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "- APPLICATION INITIALISING -");
    EXPECT_EQ(placeholder->width(), 720);

    ASSERT_EQ(app->numChildren(), 1);
    EXPECT_EQ(app->getChildAt(0), app->rootScene->view());
    EXPECT_EQ(utils::ClipButton::defaultEnabledLabel, "up");
    EXPECT_EQ(utils::ClipButton::overLabel, "over");
    EXPECT_TRUE(capture.contains("APPLICATION INITIALISING"));
    EXPECT_TRUE(capture.contains("APPLICATION INITIALISATION COMPLETE"));

    // One frame updates the entry scene's view, which then updates its two recorders. Scene b is
    // not current, so it writes nothing.
    loop.runFrame();
    EXPECT_EQ(journal(), (Calls{"a:mainView.update", "a:mainView.first", "a:mainView.second"}));
}

TEST_F(SynaptaApplicationTest, AFailureIsTracedEvenWithLoggingOffAndThePlaceholderStays) {
    Config::CONFIG_XML = runtime::XmlElement::parse(R"(<config>
      <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="a">
        <scene class="no.such.SceneClass" sceneID="a"/>
      </scene></config>)");
    // With the debug log off, the one line expected below can only have come through the trace.
    utils::Debug::setIsVerbose(false);
    runtime::TraceCapture trace;
    stage->addChild(app);
    EXPECT_THROW(app->init(), std::exception);
    ASSERT_EQ(trace.lines().size(), 1u);
    // A result of 0 from rfind with position 0 means that the line begins with this text.
    EXPECT_EQ(trace.lines()[0].rfind("Application start-up failed: ", 0), 0u) << trace.lines()[0];
    EXPECT_NE(trace.lines()[0].find("no.such.SceneClass"), std::string::npos) << trace.lines()[0];
    ASSERT_EQ(app->numChildren(), 1);
    EXPECT_EQ(app->getChildAt(0), app->distractorView);
}

}  // namespace
}  // namespace synaptatest
