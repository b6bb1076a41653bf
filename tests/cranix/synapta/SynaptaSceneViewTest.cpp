/*
 * Tests the scene view that wraps named parts of a skin as buttons and turns clicks and key
 * presses into navigation or actions. A view is made from an XML element and a skin name; its
 * buttons and their signals are settled at that moment, but they respond only after activate. When
 * the skin cannot be built, the view shows a debug screen with a text button for each of its own
 * navigation elements. ProbeView::calls records what the view was asked to do and sent what
 * reached the navigation signal, so a test can tell the two apart. The last tests cover audio,
 * teardown and views dropped after a failed init.
 */
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "utils/ui/TextButton.h"
#include "utils/ui/ToggleButton.h"

namespace synaptatest {
namespace {

class SynaptaSceneViewTest : public ViewFixture {
protected:
    SynaptaSceneViewTest() {
        // Two global entries for the tests to tell from a view's own elements: "home" leads to
        // hub_scene and "next" to global_next. They must be registered before a view is made,
        // because signals are resolved at that point.
        config->navigationTable->registerNavigation("home", NavigationSignal::make("home", std::string("hub_scene")));
        config->navigationTable->registerNavigation("next", NavigationSignal::make("next", std::string("global_next")));
    }
};

TEST_F(SynaptaSceneViewTest, WrapsNamedSkinChildrenAsDisabledButtonsInDocumentOrder) {
    const auto view = makeView(R"(<view id="mainView"><button id="home"/><button id="deep"/><button id="play"/></view>)");
    ASSERT_TRUE(view->sceneSkin());
    // The skin is held on its first frame, so its timeline does not run on under the buttons.
    EXPECT_EQ(std::dynamic_pointer_cast<runtime::MovieClip>(view->sceneSkin())->currentFrame(), 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<runtime::MovieClip>(view->sceneSkin())->isPlaying());
    ASSERT_EQ(view->buttonList().size(), 3u);
    std::vector<std::string> names;
    for (const auto& button : view->buttonList()) names.push_back(button->name());
    // The list follows the order of the button elements in the XML.
    EXPECT_EQ(names, (std::vector<std::string>{"home", "deep", "play"}));
    for (const auto& name : names) {
        const auto button = view->getButtonById(name);
        ASSERT_TRUE(button) << name;
        // A new view has its buttons disabled, and the label shows that the skin displays this
        // state too. They stay so until the view is activated.
        EXPECT_FALSE(button->isInteractable()) << name;
        EXPECT_EQ(labelOf(button), "disabled") << name;
    }
    EXPECT_FALSE(view->isInteractable());
    // Found three containers down, wrapped in place.
    EXPECT_EQ(view->getButtonById("deep")->parent()->name(), "inner");
}

TEST_F(SynaptaSceneViewTest, ADirectChildWinsOverANestedOneOfTheSameName) {
    const auto view = makeView(R"(<view><button id="twin"/></view>)");
    // Both containers hold a child named twin; the parent tells which one was wrapped. parent()
    // yields a plain pointer, hence the get().
    EXPECT_EQ(view->getButtonById("twin")->parent(), view->sceneSkin().get());
    // The last argument limits the search to direct children, so the nested "deep" is not found;
    // without it the search goes down through the containers.
    EXPECT_EQ(view->findChildByName("deep", view->sceneSkin(), false), nullptr);
    EXPECT_NE(view->findChildByName("deep", view->sceneSkin()), nullptr);
}

TEST_F(SynaptaSceneViewTest, SignalsResolveOnceOwnElementFirstThenGlobalElseExecuteAction) {
    const auto view = makeView(R"(<view>
        <button id="play" signal="next"/><button id="home" signal="home"/><button id="deep" signal="shout"/>
        <toggleButton id="toggle" signal="home"/>
        <navigation signal="next" id="first_next"/><navigation signal="next" id="own_next"/>
      </view>)");
    // Clicks have no effect on a view that has not been activated, so this must come before the
    // loop.
    view->activate();
    struct Case {
        const char* button;
        std::vector<std::string> calls;
        std::vector<std::string> sent;
    };
    // For each button, calls is what the view was asked to do and sent is what went out on the
    // signal. "play" shows the precedence: "next" is also registered globally as global_next, yet
    // the view's own element is used. A signal found nowhere, as with "deep", becomes an action
    // and sends nothing.
    const Case cases[] = {
        {"play", {"navigate own_next"}, {"own_next"}},  // the later of two own elements
        {"home", {"navigate hub_scene"}, {"hub_scene"}},  // global
        {"deep", {"action shout"}, {}},
        {"toggle", {"action home"}, {}},  // toggle buttons look only among their own
    };
    for (const auto& c : cases) {
        // The list is static and is shared by all probe views, so it is emptied before each click
        // to leave only that click's entries.
        ProbeView::calls.clear();
        sent.clear();
        click(view->getButtonById(c.button));
        EXPECT_EQ(ProbeView::calls, c.calls) << c.button;
        EXPECT_EQ(sent, c.sent) << c.button;
    }
    // Resolved when built: a later global element changes nothing.
    config->navigationTable->registerNavigation("shout", NavigationSignal::make("shout", std::string("late")));
    ProbeView::calls.clear();
    click(view->getButtonById("deep"));
    EXPECT_EQ(ProbeView::calls, (std::vector<std::string>{"action shout"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<utils::ToggleButton>(view->getButtonById("toggle")));
}

TEST_F(SynaptaSceneViewTest, AFailingButtonElementLogsItsErrorAndSetUpGoesOn) {
    // The elements fail in different ways: "missing" and "gone" have no skin child, "play" carries
    // an attribute that is no property, and the toggle button "home" asks for a child already
    // wrapped by the push button before it.
    const auto view = makeView(R"(<view>
        <button id="missing"/><button id="flat"/><button id="play" onClickSoundRef="sfx_skip_button" bogus="1"/>
        <button id="home"/><toggleButton id="home"/><toggleButton id="gone"/>
      </view>)");
    for (const char* line : {"Caught Error :: Could not add push button with stage instance with name missing",
                             "Could not find button skin with instance name: missing",
                             "Caught Error :: Could not add push button with stage instance with name flat",
                             "Caught Error :: Could not add push button with stage instance with name play",
                             "Caught Error :: Could not add toggle button with stage instance with name home",
                             "Caught Error :: Could not add toggle button with stage instance with name gone",
                             "initButtons - added push button with id, signal: home"}) {
        EXPECT_TRUE(capture.contains(line)) << line;
    }
    EXPECT_FALSE(capture.contains("added push button with id, signal: play"));
    // "play" stays wrapped and in use with the attribute before the failing one set.
    const auto play = view->getButtonById("play");
    ASSERT_TRUE(play);
    // Attributes are applied in document order, so the sound set before bogus is kept when bogus
    // raises the error.
    EXPECT_EQ(play->onClickSoundRef, "sfx_skip_button");
    EXPECT_EQ(view->getButtonById("home")->onClickSoundRef, utils::ClipButton::DEFAULT_CLICK_SOUND);
    // Only "play" and "home" count. The toggle button that failed on "home" neither adds an entry
    // nor replaces the push button.
    EXPECT_EQ(view->buttonList().size(), 2u);
    view->activate();
    click(play);
    // "play" has no signal attribute, so its click is reported as an action with an empty name,
    // which leaves the space at the end.
    EXPECT_EQ(ProbeView::calls, (std::vector<std::string>{"action "}));

    // Emptied so that the message checked below can only come from the lookup itself. That message
    // lists the buttons present, in the order they were added.
    capture.clear();
    EXPECT_EQ(view->getButtonById("missing"), nullptr);
    EXPECT_TRUE(capture.contains("getButtonById - no button with name: missing among buttons: play,home"));
}

// With the logger off, as it runs in the application, a button that cannot
// work still reaches the trace, named by its file, line and element.
TEST_F(SynaptaSceneViewTest, AFailingButtonOrSkinReachesTheTraceWithItsFileAndElement) {
    utils::Debug::setIsVerbose(false);
    runtime::TraceCapture trace;
    makeView("<view id=\"mainView\">\n  <button id=\"missing\"/>\n  <toggleButton id=\"gone\"/>\n</view>", "TestSkin",
             "test:mainView", "config/config_test.xml");
    makeView("<view id=\"mainView\"/>", "NoSuchSkin", "test:mainView", "config/config_test.xml");
    // Two lines come from the buttons of the first view and one from the skin of the second. A
    // failing button does not stop the set-up, so the toggle button is reported as well.
    ASSERT_EQ(trace.lines().size(), 3u);
    EXPECT_EQ(trace.lines()[0],
              "config/config_test.xml:2: button \"missing\": Could not find button skin with instance name: missing");
    EXPECT_EQ(trace.lines()[1],
              "config/config_test.xml:3: toggleButton \"gone\": Could not find button skin with instance name: gone");
    EXPECT_TRUE(trace.lines()[2].starts_with(
        "config/config_test.xml:1: view \"mainView\": could not build the skin NoSuchSkin - "))
        << trace.lines()[2];
    // The log stayed empty although the same failures reached the trace, so the trace does not
    // depend on the verbose setting.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SynaptaSceneViewTest, TabDataComesFromTheMatchingAccessibleElement) {
    makeView(R"(<view><button id="play"/><button id="home"/>
        <accessible name="play" desc="Play the game" ignoreXY="true" layer="40" baseTabIndex="2"/></view>)");
    // The index is the layer plus the base index, 40 + 2 = 42. "home" has no accessible element,
    // so its own name serves as the description and its index does not come from the document.
    EXPECT_TRUE(capture.contains("Setting tab index for: play with desc: Play the game with a index: 42"));
    EXPECT_TRUE(capture.contains("Setting tab index for: home with desc: home with a index: 10200"));
}

TEST_F(SynaptaSceneViewTest, ASecondInitIsAnError) {
    const auto view = makeView("<view/>");
    // makeView has already called init once. The inner block checks the message and throws again,
    // so that the outer macro can check the type.
    EXPECT_THROW(
        {
            try {
                view->init();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Attempt to re-init");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(SynaptaSceneViewTest, TextFormNamesTheClassAndTheTitle) {
    EXPECT_EQ(makeView("<view/>")->toString(), "[object ProbeView] 'test:mainView'");
}

// ---- debug screen ----------------------------------------------------------

class DebugScreenTest : public SynaptaSceneViewTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(DebugScreenTest, ShowsTheTitleAndOneTextButtonPerOwnSignal) {
    const auto view = makeView(R"(<view><button id="play" signal="a"/>
        <navigation signal="a_long_signal_name_to_fill_the_row_up_quickly_one" id="one"/>
        <navigation signal="b_long_signal_name_to_fill_the_row_up_quickly_two" id="two"/>
        <navigation signal="c_long_signal_name_to_fill_the_row_up_quickly_three" id="three"/></view>)",
                               GetParam(), "lost_scene:mainView");
    // A null skin is what marks a view that fell back to the debug screen.
    EXPECT_EQ(view->sceneSkin(), nullptr);
    // Five children are the background, the title and three text buttons. The button element
    // "play" adds none, since there is no skin child to wrap.
    ASSERT_EQ(view->numChildren(), 5);
    const auto background = std::dynamic_pointer_cast<runtime::Shape>(view->getChildAt(0));
    ASSERT_TRUE(background);
    EXPECT_EQ(background->getBounds(background.get()), (runtime::Rectangle{0, 0, 720, 440}));
    const auto title = std::dynamic_pointer_cast<runtime::TextField>(view->getChildAt(1));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "lost_scene:mainView");
    EXPECT_EQ(title->textColor(), 0x999999u);
    EXPECT_EQ(title->x(), 5);
    // The title rests 5 above the lower edge: with a text height of 20, y would be 440 - (20 + 5)
    // = 415.
    EXPECT_DOUBLE_EQ(title->y(), 440 - (title->textHeight() + 5));

    const auto& buttons = view->buttonList();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->x(), 5);
    EXPECT_EQ(buttons[0]->y(), 5);
    for (size_t i = 1; i < buttons.size(); ++i) {
        const auto& previous = *buttons[i - 1];
        // Repeats the layout rule to work out where each button belongs. If the previous one
        // starts at 5 and is 300.4 wide, the next x is trunc(310.4) = 310. A button up to 410 wide
        // still fits, as 310 + 410 is not more than 720; a wider one starts a new row at x = 5
        // below the previous one.
        const double x = std::trunc(previous.x() + previous.width() + 5);
        if (x + buttons[i]->width() > 720) {
            EXPECT_EQ(buttons[i]->x(), 5) << i;
            EXPECT_EQ(buttons[i]->y(), std::trunc(previous.y() + previous.height() + 5)) << i;
        } else {
            EXPECT_EQ(buttons[i]->x(), x) << i;
            EXPECT_EQ(buttons[i]->y(), previous.y()) << i;
        }
    }
    // The loop above would also pass if all the buttons shared one row, so this makes certain that
    // the wrapping branch was really taken.
    EXPECT_GT(buttons[2]->y(), 5) << "three long labels take two rows";

    // Disabled with the view, switched by its interaction, and straight to the notifier.
    click(buttons[1]);
    // Not yet activated, so the click must send nothing; the same click after activate sends the
    // id of the second navigation element.
    EXPECT_TRUE(sent.empty());
    view->activate();
    click(buttons[1]);
    EXPECT_EQ(sent, (std::vector<std::string>{"two"}));
    EXPECT_TRUE(ProbeView::calls.empty()) << "the override of navigateTo is not involved";
}

// A missing class, and (mended) a class that is no clip.
INSTANTIATE_TEST_SUITE_P(Skins, DebugScreenTest, ::testing::Values("NoSuchSkin", "BitmapSkin"));

TEST_F(SynaptaSceneViewTest, DestroyTearsDownButtonsAndTextButtonsAndStopsHearingKeys) {
    const auto view = makeView(R"(<view><button id="play" signal="next"/></view>)");
    // The buttons are held here because destroy empties the views' lists, after which they could
    // no longer be reached for the checks.
    const auto play = view->getButtonById("play");
    const auto debug = makeView(R"(<view><navigation signal="x" id="x"/></view>)", "NoSuchSkin");
    const auto text = std::dynamic_pointer_cast<utils::TextButton>(debug->buttonList().at(0));
    view->destroy();
    debug->destroy();
    EXPECT_TRUE(play->isDestroyed());
    // A text button that has been torn down has let go of its label field, which is how the test
    // recognises it.
    EXPECT_EQ(text->tfLabel(), nullptr);
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(view->sceneSkin(), nullptr);
    EXPECT_TRUE(view->buttonList().empty());
    // Both views are still held by this test, so if the key goes unheard it is because destroy
    // unsubscribed them, not because they are gone.
    ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::LEFT);
    EXPECT_TRUE(ProbeView::calls.empty());
}

// ---- the back key ------------------------------------------------------------

struct BackKeyCase {
    const char* skin;
    const char* navigated;  // empty: the application exits
};

class BackKeyTest : public SynaptaSceneViewTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, GoesBackBySkinID) {
    const auto& c = GetParam();
    // The same two elements are given for each skin, so the skin name alone decides the outcome. A
    // hub uses "back" and goes to title_main, and the parents' screen uses "close" and goes to
    // $previous.
    const auto view = makeView(R"(<view><navigation signal="back" id="title_main"/>
        <navigation signal="close" id="$previous"/></view>)", c.skin);
    // The left key and the back key have to lead to the same result.
    for (int key : {static_cast<int>(runtime::KeyboardEvent::LEFT), static_cast<int>(runtime::KeyboardEvent::BACK)}) {
        ProbeView::calls.clear();
        EXPECT_TRUE(ApplicationKeyNotifier::notifyKeyDown(key));
        if (*c.navigated) {
            EXPECT_EQ(ProbeView::calls, (std::vector<std::string>{std::string("navigate ") + c.navigated})) << key;
            EXPECT_FALSE(loop.exitRequested());
        } else {
            EXPECT_TRUE(ProbeView::calls.empty());
            EXPECT_TRUE(loop.exitRequested());
        }
    }
    // Any other key only has its default action cancelled.
    ProbeView::calls.clear();
    // The return value is true here as well, although the view did nothing with the key.
    EXPECT_TRUE(ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::RIGHT));
    EXPECT_TRUE(ProbeView::calls.empty());
    // Unsubscribes the view, so that keys sent by later tests do not reach it.
    view->destroy();
}

// The start scenes expected for the game skins appear nowhere in the document, so they come from
// the skin name. A name that differs in its later part can lead elsewhere: BGGameSceneSkin goes to
// BG_start_scene but BGStartSceneSkin goes to hub_scene. The last two rows navigate nowhere and
// request an exit.
INSTANTIATE_TEST_SUITE_P(SkinIDs, BackKeyTest,
                         ::testing::Values(BackKeyCase{"BGGameSceneSkin", "BG_start_scene"},
                                           BackKeyCase{"MGPlayModeSkin", "MG_start_scene"},
                                           BackKeyCase{"TTFeedingSceneSkin", "TT_start_scene"},
                                           BackKeyCase{"FGandTRSkin", "TR_start_scene"},
                                           BackKeyCase{"BGStartSceneSkin", "hub_scene"},
                                           BackKeyCase{"TitlesSceneSkin", "hub_scene"},
                                           BackKeyCase{"HubSceneSkin", "title_main"},
                                           BackKeyCase{"ParentsSceneSkin", "$previous"},
                                           BackKeyCase{"TitleMainSkin", ""},
                                           BackKeyCase{"SplashSceneSkin", ""}));

TEST_F(SynaptaSceneViewTest, AHubWithoutItsOwnBackElementGoesHome) {
    // With the element present, the same skin goes to title_main. Without it the global "home"
    // entry is used, which the fixture registered as hub_scene.
    const auto view = makeView("<view/>", "HubSceneSkin");
    ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(ProbeView::calls, (std::vector<std::string>{"navigate hub_scene"}));
    view->destroy();
}

}  // namespace
}  // namespace synaptatest

namespace synaptatest {
namespace {

TEST_F(SynaptaSceneViewTest, OneAudioControllerHoweverOftenTheViewIsActivated) {
    const auto view = makeView(R"(<view><sound id="music"><sound id="narrative_music"/></sound></view>)");
    EXPECT_EQ(view->audioController(), nullptr) << "made on activation";
    view->activate();
    const auto first = view->audioController();
    ASSERT_TRUE(first);
    // The controller must outlast a deactivation, so that the second activation finds the first
    // one and does not make another beside it.
    view->deactivate();
    view->activate();
    EXPECT_EQ(view->audioController(), first);
    EXPECT_EQ(ProbeView::calls, (std::vector<std::string>{"test:mainView activate", "test:mainView deactivate",
                                                           "test:mainView activate"}));
    // The collection "music" takes its name from the outer sound element, so the controller was
    // given the view's own XML.
    EXPECT_TRUE(first->voxManager()->voxCollections().contains("music")) << "read from the view element";
}

// Its init fails after the base init has subscribed it to key presses.
class FailingView : public ProbeView {
public:
    using ProbeView::ProbeView;
    void init() override {
        // The base init has to run first: the test needs a view that already listens for keys when
        // the exception leaves init.
        ProbeView::init();
        throw std::runtime_error("game set-up failed");
    }
};

TEST_F(SynaptaSceneViewTest, AViewDroppedWithoutDestroyHearsNoMoreKeys) {
    // Taken as a starting value and compared later, so that listeners which have nothing to do
    // with this view do not matter.
    const auto listeners = ApplicationKeyNotifier::keyDown().numListeners();
    {
        // Constructed directly and not through makeView, because the class differs and init must
        // be called inside the check below. The block holds the only reference, so the view dies
        // at its end without destroy being called, and its destructor has to end the subscription.
        auto view = std::make_shared<FailingView>(runtime::XmlElement::parse("<view/>"), config,
                                                  fixtureAssets(), signals, subtitles, "BGGameSceneSkin",
                                                  "game:mainView");
        EXPECT_THROW(view->init(), std::runtime_error);
    }
    EXPECT_EQ(ApplicationKeyNotifier::keyDown().numListeners(), listeners);
    // With this skin a live view would answer the back key by navigating to BG_start_scene, so an
    // empty list shows that nobody heard it.
    ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::BACK);
    EXPECT_TRUE(ProbeView::calls.empty());
}

}  // namespace
}  // namespace synaptatest
