/*
 * Checks the button that wraps a clip: create() puts the button in the clip's place and the clip
 * inside it, and from then on pointer, focus and key events on the clip drive the frame labels,
 * the click sound and the callback. The tests cover placement, state labels, sound lookup,
 * disabling, tab order and accessibility, and what must hold when a callback destroys its own
 * button. ButtonFixture supplies the stage, skin, clip and sound bench; a click comes either
 * through the stage's pointer or as an event sent straight to the clip.
 */
#include "utils/ui/ClipButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "ButtonFixture.h"
#include "runtime/display/Shape.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/xml/XmlElement.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/injection/PropertyInjector.h"

namespace {

using runtime::KeyboardEvent;
using utils::ClipButton;
using SM = utils::SoundManager;

// ButtonFixture does not derive from the test class, so the label test can also build a new one
// for each of its cases.
class ClipButtonTest : public ::testing::Test, public uitest::ButtonFixture {};

TEST_F(ClipButtonTest, TakesTheClipsPlaceOnScreen) {
    // Two shapes below and one above put the clip at index 2 of 4, so a button added at either end
    // of the list would fail the index check.
    skin->addChildAt(std::make_shared<runtime::Shape>(), 0);
    skin->addChildAt(std::make_shared<runtime::Shape>(), 0);
    skin->addChild(std::make_shared<runtime::Shape>());
    clip->setScaleX(2);
    clip->setScaleY(2);
    clip->setRotation(30);
    const runtime::Rectangle before = clip->getBounds(nullptr);
    // Taken before create(), which moves this matrix to the button and leaves the clip with the
    // identity.
    const runtime::Matrix placed = clip->matrix();

    auto button = ClipButton::create(clip);

    EXPECT_EQ(skin->getChildIndex(button.get()), 2);
    EXPECT_EQ(skin->numChildren(), 4);
    EXPECT_EQ(button->matrix(), placed);
    EXPECT_EQ(clip->parent(), button.get());
    EXPECT_EQ(clip->matrix(), runtime::Matrix{});
    EXPECT_EQ(button->name(), "playButton");
    const runtime::Rectangle after = clip->getBounds(nullptr);
    // Button matrix and identity clip must combine to the old bounds. The tolerance allows for
    // rounding in the rotated corners.
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_NEAR(after.width, before.width, 1e-9);
    EXPECT_NEAR(after.height, before.height, 1e-9);
    EXPECT_EQ(button->toString(), "[object ClipButton]");
}

TEST_F(ClipButtonTest, RefusesAMissingClipOrOneWithoutATimeline) {
    EXPECT_THROW(ClipButton::create(nullptr), std::invalid_argument);
    // A Sprite is a display object but has no frames to show the states with.
    EXPECT_THROW(ClipButton::create(std::make_shared<runtime::Sprite>()), std::invalid_argument);
}

TEST(ClipButtonLabels, StatesShowTheirLabelsOrFrameOne) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        // False puts the class-wide labels back to "_up" and "_over", undoing what the fixture's
        // constructor set.
        bool bootstrapped;
        std::function<void(ClipButton&, runtime::Stage&)> act;
        int expectedFrame;
    };
    // The button is already interactive after create(), so this also checks that enabling it again
    // reapplies the label.
    auto enable = [](ClipButton& b, runtime::Stage&) { b.enableInteraction(); };
    auto disable = [](ClipButton& b, runtime::Stage&) { b.disableInteraction(); };
    // The clip covers x 100 to 140 and y 50 to 70, so (110, 60) is inside and (300, 300) is
    // outside.
    auto hover = [](ClipButton&, runtime::Stage& s) { s.pointerMove(110, 60); };
    auto hoverAndLeave = [](ClipButton&, runtime::Stage& s) { s.pointerMove(110, 60), s.pointerMove(300, 300); };
    // Focus goes to the clip inside the button, not to the button itself.
    auto focus = [](ClipButton& b, runtime::Stage& s) { s.setFocus(b.clip()); };
    const std::vector<std::string> full = {"up", "over", "disabled"};
    const Case cases[] = {
        {"enabled shows up", full, true, enable, 2},
        {"pointer over shows over", full, true, hover, 3},
        {"pointer out shows up again", full, true, hoverAndLeave, 2},
        {"focus shows over", full, true, focus, 3},
        {"disabled shows disabled", full, true, disable, 4},
        {"no disabled label: frame 1", {"up", "over"}, true, disable, 1},
        {"before the bootstrap: _up", {"_up", "_over", "up"}, false, enable, 2},
        {"before the bootstrap: _over", {"_up", "_over", "over"}, false, hover, 3},
        {"before the bootstrap, up is not used", {"up", "over"}, false, enable, 1},
        {"disabled ignores the pointer", full, true,
         [](ClipButton& b, runtime::Stage& s) { b.disableInteraction(), s.pointerMove(110, 60); }, 4},
    };
    for (const Case& c : cases) {
        uitest::ButtonFixture f(c.labels);
        if (!c.bootstrapped) ClipButton::defaultEnabledLabel = "_up", ClipButton::overLabel = "_over";
        auto button = ClipButton::create(f.clip);
        // Moves the clip to its last frame, so that falling back to frame 1 is a visible change:
        // with {"up", "over"} it starts from frame 3.
        f.clip->gotoAndStop(static_cast<int>(c.labels.size()) + 1);
        c.act(*button, *f.stage);
        EXPECT_EQ(f.clip->currentFrame(), c.expectedFrame) << c.name;
    }
}

TEST_F(ClipButtonTest, ClickSoundPlaysBeforeTheCallbackAndOnlyWhenRegistered) {
    struct Case {
        const char* name;
        const char* soundRef;  // null: leave the default
        const char* registered;
        int soundsAtCallback;
    };
    const Case cases[] = {
        {"default sound registered", nullptr, "default_button_sound_click", 1},
        {"default sound not registered", nullptr, "other", 0},
        {"own sound registered", "sfx_skip_button", "sfx_skip_button", 1},
        {"own sound not registered", "sfx_skip_button", "default_button_sound_click", 0},
        {"empty ref looks nothing up", "", "default_button_sound_click", 0},
    };
    for (const Case& c : cases) {
        // Forgets the sounds of the previous case, which would otherwise still be registered.
        SM::reset();
        registerSound(c.registered);
        auto clipCopy = uitest::makeClip({"up", "over", "disabled"});
        skin->addChild(clipCopy);
        int calls = 0;
        // A count that no case expects, so a callback that did not run cannot pass for one that
        // found no sound.
        size_t sounds = 99;
        auto button = ClipButton::create(clipCopy, [&](const ClipButton::ClickParams&) {
            ++calls;
            // Read inside the callback because the order matters: the sound must already be in the
            // buffer when the callback starts.
            sounds = SM::globalSoundBuffer().size();
        });
        // Null keeps the default reference, while an empty string replaces it and means no sound.
        if (c.soundRef) button->onClickSoundRef = c.soundRef;
        bench.log.clear();
        // The copy lies at the skin's origin, away from the point clickAt() uses, so the click is
        // sent to it directly.
        uitest::sendClick(*clipCopy);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(sounds, static_cast<size_t>(c.soundsAtCallback)) << c.name;
        // A button's sounds are effects, never the voice-over.
        EXPECT_EQ(std::max(0, SM::getChannelActiveSoundCount(SM::CHANNEL_SFX)), c.soundsAtCallback) << c.name;
        // A reference without a registered sound has to pass quietly, without the sound manager's
        // warning.
        EXPECT_FALSE(bench.log.contains("SOUND MANGER WARNING")) << c.name;
        button->destroy();
    }
}

TEST_F(ClipButtonTest, CallbackGetsItsParameters) {
    std::vector<ClipButton::ClickParams> received;
    auto record = [&](const ClipButton::ClickParams& p) { received.push_back(p); };
    auto withParams = ClipButton::create(clip, record, ClipButton::ClickParams{std::string("home")});
    auto other = uitest::makeClip({"up"}, "other");
    skin->addChild(other);
    auto withoutParams = ClipButton::create(other, record);

    clickAt();
    // This clip was left at the origin, so clickAt() above reached only the first button.
    uitest::sendClick(*other);

    ASSERT_EQ(received.size(), 2u);
    ASSERT_EQ(received[0].size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(received[0][0]), "home");
    EXPECT_TRUE(received[1].empty());
}

TEST_F(ClipButtonTest, DisabledButtonIgnoresClicksAndKeys) {
    int calls = 0;
    auto button = ClipButton::create(clip, [&](const ClipButton::ClickParams&) { ++calls; });
    stage->setFocus(clip);
    button->disableInteraction();
    clickAt();
    stage->keyDown(KeyboardEvent::SPACE);
    // An event sent by code does not go through the pointer, so the button must check its own
    // state when the click arrives.
    uitest::sendClick(*clip);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button->isInteractable());

    // The pointer is still over the clip from clickAt(), so the missing hand cursor is due to the
    // disabled state.
    EXPECT_FALSE(stage->showsHandCursor());
    button->enableInteraction();
    clickAt();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stage->showsHandCursor());
}

TEST_F(ClipButtonTest, DisablingTheFocusedButtonClearsTheFocus) {
    auto button = ClipButton::create(clip);
    int focusInsHeard = 0;
    button->addEventListener(runtime::FocusEvent::FOCUS_IN, [&](runtime::Event&) { ++focusInsHeard; });
    stage->setFocus(clip);
    // The listener is on the button while the focus went to the clip inside it. It must hear the
    // event exactly once.
    EXPECT_EQ(focusInsHeard, 1);
    EXPECT_TRUE(button->hasTabFocus());
    button->disableInteraction();
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(button->hasTabFocus());
    // Disabling also takes the focus away, and the disabled label must be the one left showing
    // after both changes.
    EXPECT_EQ(label(), "disabled");
}

TEST_F(ClipButtonTest, SpaceOrEnterClicksTheFocusedButton) {
    for (uint32_t key : {KeyboardEvent::SPACE, KeyboardEvent::ENTER}) {
        int calls = 0;
        auto button = ClipButton::create(clip, [&](const ClipButton::ClickParams&) { ++calls; });
        // Nothing has the focus yet in the first round, so the key must not reach the button
        // merely because it is on the stage.
        stage->keyDown(key);
        EXPECT_EQ(calls, 0) << key;
        stage->keyDown(KeyboardEvent::TAB);
        EXPECT_TRUE(button->hasTabFocus()) << key;
        EXPECT_EQ(label(), "over");
        stage->keyDown(key);
        EXPECT_EQ(calls, 1) << key;
        button->destroy();
        // destroy() leaves the button in the skin without its clip, so the skin is emptied and a
        // new clip made for the next key.
        skin->removeChildren();
        clip = uitest::makeClip({"up", "over", "disabled"});
        skin->addChild(clip);
    }
}

TEST_F(ClipButtonTest, TabIndexFromTabData) {
    struct Case {
        double x, y;
        utils::TabData data;
        // With the flag true the index is the sum of the two numbers, 30 + 4 = 34. Otherwise the
        // first number is ignored and the position counts: y * 100 + x + second number, so 5000 +
        // 100 + 4 = 5104. The fraction is cut towards zero: 250 + 10.7 + 3 gives 263, and -10.5
        // gives -10.
        int expected;
    };
    const Case cases[] = {
        {100, 50, {"a", "d", true, 30, 4}, 34},
        {100, 50, {"a", "d", false, 30, 4}, 5104},
        {10.7, 2.5, {"a", "d", false, 0, 3}, 263},
        {-10.5, 0, {"a", "d", false, 0, 0}, -10},
        {0, 0, {}, 0},
    };
    auto button = ClipButton::create(clip);
    for (const Case& c : cases) {
        button->setX(c.x);
        button->setY(c.y);
        EXPECT_EQ(button->setTabIndex(c.data), c.expected) << c.x << "," << c.y;
    }
    bench.log.clear();
    button->setX(100), button->setY(50);
    button->setTabIndex(utils::TabData{"play", "starts the game", false, 0, 1});
    ASSERT_EQ(bench.log.lines().size(), 1u);
    EXPECT_NE(bench.log.lines()[0].find("Setting tab index for: play with desc: starts the game with a index: 5101"),
              std::string::npos)
        << bench.log.lines()[0];
    // setTabIndex() returns and logs the number but does not put it on the clip.
    EXPECT_EQ(clip->tabIndex(), -1);
}

TEST_F(ClipButtonTest, SoundRefsAreInjectable) {
    auto button = ClipButton::create(clip);
    // The last argument names attributes to skip, since "id" and "signal" are not properties of
    // the button. An empty attribute is still applied, as onOverSoundRef shows.
    utils::PropertyInjector::inject(
        runtime::XmlElement::parse(R"(<button id="playButton" signal="play" onClickSoundRef="sfx_skip_button"
                                      onOverSoundRef=""/>)"),
        ClipButton::typeDescription(), *button, {"id", "signal"});
    EXPECT_EQ(button->onClickSoundRef, "sfx_skip_button");
    EXPECT_EQ(button->onOverSoundRef, "");
    // "x" is not among the described properties and is not listed to be skipped, so injection
    // throws.
    EXPECT_THROW(utils::PropertyInjector::inject(runtime::XmlElement::parse(R"(<button x="3"/>)"),
                                                 ClipButton::typeDescription(), *button),
                 std::runtime_error);
}

TEST_F(ClipButtonTest, CallbackMayDestroyItsOwnButton) {
    registerSound("default_button_sound_click");
    auto view = std::make_shared<runtime::Sprite>();
    stage->addChild(view);
    view->addChild(skin);
    std::shared_ptr<ClipButton> held;
    int calls = 0;
    // The callback drops the test's references to button, view, skin and clip while the click is
    // still being handled, so the button has to stay alive until the handling ends. destroy() also
    // empties onClick, so the running function must not depend on that member.
    held = ClipButton::create(clip, [&](const ClipButton::ClickParams& params) {
        ++calls;
        held->destroy();
        held.reset();
        stage->removeChild(view);
        view.reset();
        skin.reset();
        clip.reset();
        // Read after the button is destroyed: the parameters must outlive it until the callback
        // returns.
        EXPECT_EQ(params.size(), 1u);
    }, ClipButton::ClickParams{std::string("home")});

    clickAt();
    EXPECT_EQ(calls, 1);
    clickAt();
    stage->keyDown(KeyboardEvent::SPACE);
    EXPECT_EQ(calls, 1);
}

TEST_F(ClipButtonTest, FocusKeyPressMayDestroyItsOwnButton) {
    std::shared_ptr<ClipButton> held;
    held = ClipButton::create(clip, [&](const ClipButton::ClickParams&) {
        held->destroy();
        held.reset();
        skin->removeChildren();
        clip.reset();
    });
    stage->setFocus(held->clip());
    // The same hazard by way of the key handler. That held is null afterwards also proves that the
    // callback ran.
    stage->keyDown(KeyboardEvent::ENTER);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(skin->numChildren(), 0);
}

TEST_F(ClipButtonTest, DestroyedButtonLetsGoOfItsClip) {
    int calls = 0;
    auto button = ClipButton::create(clip, [&](const ClipButton::ClickParams&) { ++calls; });
    button->destroy();
    EXPECT_EQ(button->clip(), nullptr);
    EXPECT_EQ(button->numChildren(), 0);
    // destroy() does not take the button off its parent; removing it is left to the caller.
    EXPECT_EQ(button->parent(), skin.get());
    EXPECT_FALSE(clip->buttonMode());
    EXPECT_FALSE(button->onClick);
    EXPECT_EQ(button->onClickSoundRef, "");
    // These three calls find clip() already null and must have no effect.
    button->enableInteraction();
    button->disableInteraction();
    button->makeAccessible("a", "b", 0);
    uitest::sendClick(*clip);
    EXPECT_EQ(calls, 0);
}

TEST_F(ClipButtonTest, MakeAccessibleRegistersTheClip) {
    // The manager's registrations are static, so they are reset before and after to keep them from
    // other tests.
    utils::AccessibilityManager::reset();
    auto button = ClipButton::create(clip);
    button->makeAccessible("Play", "starts the game", 50000);
    // The index goes on the clip, which takes the focus, while the button keeps -1.
    EXPECT_EQ(clip->tabIndex(), 50000);
    EXPECT_EQ(button->tabIndex(), -1);
    EXPECT_EQ(clip->accessibilityProperties().name, "Play");
    utils::AccessibilityManager::reset();
}

}  // namespace
