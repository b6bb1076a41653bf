/*
 * Builds a skin of six named button clips and checks the on-screen control that SwitchModeControl
 * makes of it. Clicks on the arrow buttons add up in controlOffset, while the draw and exit
 * buttons send signals. The layout test gives the control a size and a pointer sprite, then
 * compares where update puts the buttons.
 */
#include "easelkit/create/ui/SwitchModeControl.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "utils/log/LogCapture.h"
#include "utils/ui/ButtonFixture.h"
#include "utils/ui/ClipButton.h"

namespace {

using easelkit::SwitchModeControl;

class SwitchModeControlTest : public ::testing::Test {
protected:
    SwitchModeControlTest() {
        for (const char* name : {"switchModeButtonUp", "switchModeButtonDown", "switchModeButtonLeft",
                                 "switchModeButtonRight", "switchModeButtonDraw", "switchModeButtonExit"}) {
            auto clip = std::make_shared<runtime::MovieClip>();
            clip->setName(name);
            clip->graphics().beginFill(0x3366CC);
            clip->graphics().drawRect(-30, -30, 60, 60);
            skin->addChild(clip);
        }
        // Shifts the skin off the stage origin, so that a layout which forgot to convert stage to
        // skin coordinates would be 20 out.
        skin->setX(20);
        stage->addChild(skin);
    }

    void press(const std::string& key) { uitest::sendClick(*control->button(key)->clip()); }

    runtime::ManualContext context;
    utils::LogCapture log;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<runtime::Sprite> skin = std::make_shared<runtime::Sprite>();
    // Null until the test creates it, which must happen before press is used.
    std::shared_ptr<SwitchModeControl> control;
};

TEST_F(SwitchModeControlTest, StartsHiddenAndItsButtonsMoveThePointAndSendTheirSignals) {
    control = std::make_shared<SwitchModeControl>(skin);
    EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(control->button("draw")->visible());
    control->enable();
    EXPECT_TRUE(control->button("draw")->visible());
    int toggles = 0, exits = 0;
    control->drawToggleSignal.add([&] { ++toggles; });
    control->exitControlSignal.add([&] { ++exits; });
    for (const char* key : {"up", "up", "left", "down", "right", "right", "draw", "exit"}) press(key);
    // One click moves the point by 5. Two rights and one left give 10 - 5 = 5; two ups and one
    // down give -10 + 5 = -5.
    EXPECT_EQ(control->controlOffset, (runtime::Point{5, -5}));
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(exits, 1);
    control->reset();
    EXPECT_EQ(control->controlOffset, (runtime::Point{0, 0}));
    control->destroy();
}

TEST_F(SwitchModeControlTest, ButtonsSitAroundThePointerAndTheDrawButtonCanCoverIt) {
    control = std::make_shared<SwitchModeControl>(skin);
    control->enable();
    // The third argument stretches the draw button over the 40 wide pointer and makes it fully
    // transparent, so the pointer stays visible beneath it.
    control->setBounds(40, 20, true);
    runtime::Sprite pointer;
    pointer.setX(300);
    pointer.setY(200);
    control->update(pointer);
    auto at = [&](const char* key) {
        auto b = control->button(key);
        return runtime::Point{b->x(), b->y()};
    };
    // Skin coordinates: the skin sits 20 to the right.
    EXPECT_EQ(at("left"), (runtime::Point{300 - 20 - 25 - 20, 200}));
    // Half the width, 20, plus a gap of 25 puts the button at 345 on the stage, which is 325 in
    // the skin.
    EXPECT_EQ(at("right"), (runtime::Point{300 + 20 + 25 - 20, 200}));
    EXPECT_EQ(at("up"), (runtime::Point{280, 200 - 10 - 25}));
    EXPECT_EQ(at("down"), (runtime::Point{280, 200 + 10 + 25}));
    EXPECT_EQ(at("draw"), (runtime::Point{280, 200}));
    // The exit button is a full width to the right of the pointer, 340 on the stage, and level
    // with its upper edge, 200 - 10 = 190.
    EXPECT_EQ(at("exit"), (runtime::Point{300 + 40 - 20, 190}));
    EXPECT_NEAR(control->button("draw")->width(), 40, 1e-9);
    EXPECT_EQ(control->button("draw")->alpha(), 0);
    // Without the third argument the draw button must get its own scale and alpha back; the
    // earlier covering state may not linger.
    control->setBounds(40, 20);
    EXPECT_EQ(control->button("draw")->scaleX(), 1);
    EXPECT_EQ(control->button("draw")->alpha(), 1);
    control->destroy();
}

}  // namespace
