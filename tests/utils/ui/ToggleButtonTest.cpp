/*
 * Tests a toggle built on a clip whose labelled frames are its looks. Most tests create the toggle
 * on the fixture's clip, act through the stage's pointer and focus or through the toggle's own
 * methods, and then read the label the clip stands on. Events and callbacks can write to one
 * shared list, which makes their relative order testable. Further tests cover sounds, missing
 * frames, injected properties and a listener that destroys the toggle in the middle of a click.
 */
#include "utils/ui/ToggleButton.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ButtonFixture.h"
#include "runtime/xml/XmlElement.h"
#include "utils/injection/PropertyInjector.h"

namespace {

using utils::ClipButton;
using utils::ToggleButton;
using SM = utils::SoundManager;

const std::vector<std::string> kToggleLabels = {"unselected", "unselected_over", "selected", "selected_over"};

// GoogleTest builds a new instance for each test, so the recorded events start out empty every
// time.
class ToggleButtonTest : public ::testing::Test, public uitest::ButtonFixture {
public:
    ToggleButtonTest() : ButtonFixture(kToggleLabels) {}

    // Records the toggle events, and the look at the time of each.
    void watch(ToggleButton& toggle) {
        for (const std::string& type : {ToggleButton::SELECTED, ToggleButton::UNSELECTED, ToggleButton::CHANGED}) {
            // The listeners hold references to both the fixture and the toggle, so they must not
            // fire after either is gone.
            toggle.addEventListener(type, [this, &toggle](runtime::Event& e) {
                EXPECT_EQ(e.target(), &toggle);
                events.push_back(e.type());
            });
        }
    }
    // Tests may append their own marks, such as "callback", to see where a call falls among the
    // events.
    std::vector<std::string> events;
};

TEST_F(ToggleButtonTest, StartsUnselectedWithoutAnEnabledLook) {
    auto toggle = ToggleButton::create(clip, 7);
    EXPECT_EQ(label(), "unselected");
    EXPECT_FALSE(toggle->selected());
    // The value is kept as std::any, and the cast throws unless the requested type matches the
    // stored one exactly.
    EXPECT_EQ(std::any_cast<int>(toggle->value()), 7);
    EXPECT_TRUE(toggle->isInteractable());
    EXPECT_EQ(toggle->toString(), "[object ToggleButton]");
}

TEST_F(ToggleButtonTest, TwoClicksTurnItOverAndBackCallingEachTime) {
    std::vector<ToggleButton*> passed;
    auto toggle = ToggleButton::create(clip, {}, [&](const ClipButton::ClickParams& p) {
        ASSERT_EQ(p.size(), 1u);
        // The cast needs exactly ToggleButton*; a pointer stored as ClipButton* would throw,
        // although it could point to the same object.
        passed.push_back(std::any_cast<ToggleButton*>(p[0]));
        events.push_back("callback");
    });
    watch(*toggle);

    clickAt();
    EXPECT_TRUE(toggle->selected());
    // The pointer still rests on the clip after the click, hence the over variant of the new
    // state.
    EXPECT_EQ(label(), "selected_over");
    clickAt();
    EXPECT_FALSE(toggle->selected());
    EXPECT_EQ(label(), "unselected_over");

    const std::vector<std::string> expected = {ToggleButton::SELECTED, ToggleButton::CHANGED, "callback",
                                               ToggleButton::UNSELECTED, ToggleButton::CHANGED, "callback"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(passed, (std::vector<ToggleButton*>{toggle.get(), toggle.get()}));
}

TEST_F(ToggleButtonTest, SelectAndUnselectSendEveryTime) {
    auto toggle = ToggleButton::create(clip);
    watch(*toggle);
    toggle->select();
    // Selecting again sends both events although the state is already selected, so a listener
    // can't take SELECTED as proof of a change.
    toggle->select();
    EXPECT_EQ(label(), "selected");
    // The argument asks for the over look directly; no pointer is on the clip here.
    toggle->unselect(true);
    EXPECT_EQ(label(), "unselected_over");
    const std::vector<std::string> expected = {ToggleButton::SELECTED,   ToggleButton::CHANGED,
                                               ToggleButton::SELECTED,   ToggleButton::CHANGED,
                                               ToggleButton::UNSELECTED, ToggleButton::CHANGED};
    EXPECT_EQ(events, expected);
}

TEST_F(ToggleButtonTest, LooksFollowPointerAndFocusEnabledOrNot) {
    auto toggle = ToggleButton::create(clip);
    stage->pointerMove(110, 60);
    EXPECT_EQ(label(), "unselected_over");
    stage->pointerMove(300, 300);
    EXPECT_EQ(label(), "unselected");
    toggle->select();
    // The pointer is away at (300, 300), so the over look can only come from the focus.
    stage->setFocus(clip);
    EXPECT_EQ(label(), "selected_over");
    // Disabling takes away neither the focus nor the over look. Losing the focus while disabled
    // still changes the look, as the next steps show.
    toggle->disableInteraction();
    EXPECT_EQ(label(), "selected_over");
    EXPECT_TRUE(toggle->hasTabFocus());
    EXPECT_FALSE(toggle->isInteractable());
    stage->setFocus(nullptr);
    EXPECT_EQ(label(), "selected");
    toggle->enableInteraction();
    EXPECT_EQ(label(), "selected");
}

TEST_F(ToggleButtonTest, DisabledToggleIgnoresClicks) {
    int calls = 0;
    auto toggle = ToggleButton::create(clip, {}, [&](const ClipButton::ClickParams&) { ++calls; });
    toggle->disableInteraction();
    clickAt();
    // Sends a click to the clip itself as well, so the toggle must refuse it on its own, whatever
    // the stage does with pointer input.
    uitest::sendClick(*clip);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(toggle->selected());
}

TEST_F(ToggleButtonTest, OverSoundPlaysOnlyWhenRegistered) {
    auto toggle = ToggleButton::create(clip);
    stage->pointerMove(110, 60);
    EXPECT_TRUE(SM::globalSoundBuffer().empty());
    stage->pointerMove(300, 300);
    // Registered while the pointer is off the clip, because the sound belongs to entering it; the
    // next move is a new entry.
    registerSound("default_button_sound_over");
    stage->pointerMove(110, 60);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("default_button_sound_over"), 1);
    stage->pointerMove(300, 300);
    toggle->onOverSoundRef = "";
    stage->pointerMove(110, 60);
    // The count of 1 is still the sound from the earlier entry; another one started now would make
    // it 2.
    EXPECT_EQ(SM::countSoundsPlayingWithRef("default_button_sound_over"), 1);
}

TEST_F(ToggleButtonTest, ClickSoundStartsAfterTheEventsAndBeforeTheCallback) {
    registerSound("default_button_sound_click");
    std::vector<size_t> soundsSeen;
    auto toggle = ToggleButton::create(clip, {}, [&](const ClipButton::ClickParams&) {
        soundsSeen.push_back(SM::globalSoundBuffer().size());
    });
    toggle->addEventListener(ToggleButton::CHANGED,
                             [&](runtime::Event&) { soundsSeen.push_back(SM::globalSoundBuffer().size()); });
    uitest::sendClick(*clip);
    // The CHANGED listener runs first and sees no sound, then the callback sees one.
    EXPECT_EQ(soundsSeen, (std::vector<size_t>{0, 1}));
}

TEST_F(ToggleButtonTest, ClipWithoutUnselectedIsRefusedUntouched) {
    auto plain = uitest::makeClip({"up", "over"}, "plain");
    skin->addChild(plain);
    // The refusal must come before any change to the display list, so the clip keeps its parent
    // and skin its two children.
    EXPECT_THROW(ToggleButton::create(plain), std::invalid_argument);
    EXPECT_EQ(plain->parent(), skin.get());
    EXPECT_EQ(skin->numChildren(), 2);
}

TEST_F(ToggleButtonTest, MissingLooksFallBack) {
    struct Case {
        std::vector<std::string> labels;
        bool select;
        bool over;
        // The given labels take the frames from 2 on: "unselected" is frame 2 and a second label
        // frame 3. Frame 1 has none of them, so it shows up as the last resort.
        int expectedFrame;
    };
    const Case cases[] = {
        {{"unselected"}, false, true, 2},           // no unselected_over: unselected
        {{"unselected"}, true, false, 1},           // no selected: frame 1
        {{"unselected", "selected"}, true, true, 3},  // no selected_over: selected
    };
    for (const Case& c : cases) {
        auto clipOf = uitest::makeClip(c.labels, "t");
        auto toggle = ToggleButton::create(clipOf);
        c.select ? toggle->select(c.over) : toggle->unselect(c.over);
        EXPECT_EQ(clipOf->currentFrame(), c.expectedFrame);
    }
}

TEST_F(ToggleButtonTest, SoundRefsAreInjectable) {
    auto toggle = ToggleButton::create(clip);
    utils::PropertyInjector::inject(runtime::XmlElement::parse(R"(<toggleButton onOverSoundRef="sfx_hover"/>)"),
                                    ToggleButton::typeDescription(), *toggle);
    EXPECT_EQ(toggle->onOverSoundRef, "sfx_hover");
    // Properties of the base class are injected through its own description and a base reference,
    // and must land in the same toggle.
    ClipButton& asButton = *toggle;
    utils::PropertyInjector::inject(runtime::XmlElement::parse(R"(<button onClickSoundRef="sfx_tick"/>)"),
                                    ClipButton::typeDescription(), asButton);
    EXPECT_EQ(toggle->onClickSoundRef, "sfx_tick");
}

TEST_F(ToggleButtonTest, EventListenerMayDestroyTheToggle) {
    int calls = 0;
    std::shared_ptr<ToggleButton> held = ToggleButton::create(clip, {}, [&](const ClipButton::ClickParams&) {
        ++calls;
    });
    // SELECTED is the first event of a click, so the toggle and its clip are let go while the
    // click is still being handled. The callback would come after the events, and calls staying at
    // 0 shows that destroy() also stops a click already under way.
    held->addEventListener(ToggleButton::SELECTED, [&](runtime::Event&) {
        held->destroy();
        held.reset();
        skin->removeChildren();
        clip.reset();
    });
    clickAt();
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(calls, 0);
}

}  // namespace
