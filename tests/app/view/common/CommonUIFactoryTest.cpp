/*
 * Checks the corner buttons that the factory makes: where they sit, that a press reaches the given
 * function, and that nothing is made without a configuration. The configuration is a static shared
 * by all tests, so the fixture sets it before each one and clears it afterwards.
 */
#include "app/view/common/CommonUIFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "cranix/synapta/Config.h"
#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "utils/ui/ClipButton.h"

namespace app {
namespace {

class CommonUIFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommonUIFactory::config = std::make_shared<cranix::Config>(runtime::Rectangle{0, 0, 720, 440}, nullptr);
    }
    void TearDown() override { CommonUIFactory::config.reset(); }

    runtime::ManualContext context;
};

TEST_F(CommonUIFactoryTest, CornerButtonsKeepTenPointsFromTheirEdges) {
    struct Case {
        const char* id;
        const char* assetClass;
        double x, y;
    };
    // A button is 60 wide and placed by its centre, so ten points from an edge puts it at 10 + 30
    // = 40, or at 720 - 40 = 680 and 440 - 40 = 400. Help sits ten points to the left of pause:
    // 680 - 60 - 10 = 610.
    const Case cases[] = {{"pause", "CommonUIPauseButton", 680, 40},
                          {"home", "CommonUIHomeButton", 40, 40},
                          {"skip", "CommonUISkipButton", 680, 400},
                          {"help", "CommonUIHelpButton", 610, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto button = CommonUIFactory::getClipButton(c.id, [] {});
        ASSERT_TRUE(button);
        EXPECT_EQ(button->width(), 60);
        EXPECT_EQ(button->height(), 60);
        EXPECT_EQ(button->x(), c.x);
        EXPECT_EQ(button->y(), c.y);
        EXPECT_EQ(button->clip()->className(), c.assetClass);
        EXPECT_TRUE(button->isInteractable());
        EXPECT_EQ(button->clip()->currentFrame(), 1);
        EXPECT_EQ(button->parent(), nullptr);
    }
    // An unknown id gives null rather than an exception.
    EXPECT_EQ(CommonUIFactory::getClipButton("settings", [] {}), nullptr);
}

TEST_F(CommonUIFactoryTest, PressingTheButtonCallsTheFunction) {
    runtime::Stage stage(720, 440);
    int clicks = 0;
    const auto button = CommonUIFactory::getClipButton("pause", [&] { ++clicks; });
    stage.addChild(button);
    stage.pointerDown(680, 40);
    stage.pointerUp(680, 40);
    EXPECT_EQ(clicks, 1);
    // The button covers x 650 to 710, so a press at 600 misses it and the count stays at 1.
    stage.pointerDown(600, 40);
    stage.pointerUp(600, 40);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CommonUIFactoryTest, NothingIsMadeBeforeTheConfigurationIsSet) {
    CommonUIFactory::config.reset();
    for (const auto* id : {"pause", "help"}) {
        try {
            CommonUIFactory::getClipButton(id, [] {});
            ADD_FAILURE() << id << " made without a configuration";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Config not initialised");
        }
    }
}

}  // namespace
}  // namespace app
