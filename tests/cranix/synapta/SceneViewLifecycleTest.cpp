/*
 * Follows scene views through preparing, activation, pausing under a modal and destruction, with
 * scene trees built from XML. Tests navigate by button, key or signal, then look at the view, its
 * sounds and its subtitle source. A view can cause its own destruction while its code is still
 * running, so several tests hold it weakly to see when it is really released. Probe views record
 * their calls in one static list, which tests clear before the step they measure.
 */
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "runtime/shell/InputEvent.h"
#include "utils/sound/SoundManager.h"
#include "utils/subtitle/AudioSubtitleManager.h"

namespace synaptatest {
namespace {

// Scene a shows a probe view with a button to b, a modal pause scene and
// sounds; b and the pause scene go back to a.
constexpr const char* TREE = R"(<config>
  <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="a">
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="a" sceneSkinID="TestSkin">
      <view id="mainView" class="test.view.ProbeView">
        <button id="play" signal="next"/>
        <navigation signal="next" id="b"/>
        <navigation signal="pause" id="pause" modal="true"/>
        <sound id="music"><sound id="narrative_music" loops="max"/></sound>
      </view>
    </scene>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="b" sceneSkinID="TestSkin">
      <view id="mainView" class="test.view.ProbeView"><navigation signal="next" id="a"/></view>
    </scene>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="pause" sceneSkinID="TestSkin">
      <view id="mainView" class="test.view.ProbeView"><navigation signal="close" id="a"/></view>
    </scene>
  </scene>
</config>)";

class SceneViewLifecycleTest : public ViewFixture {
protected:
    std::shared_ptr<ProbeView> shown(const std::string& id) const {
        const auto host = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(scene(id)->view());
        // The scene's view is a host whose first child is the layer holding the actual view. The
        // result is null when that layer has no ProbeView, for example when the scene shows the
        // plain view class.
        const auto layer = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(host->getChildAt(0));
        for (const auto& child : layer->children()) {
            if (auto view = std::dynamic_pointer_cast<ProbeView>(child)) return view;
        }
        return nullptr;
    }
    std::shared_ptr<IScene> current() const { return root->sceneManager()->currentScene(); }
    void start(const char* xml = TREE) {
        build(xml);
        // The root has to be prepared before it is activated. Tests interested in the state
        // between the two make these calls themselves.
        root->prepare();
        root->activate();
    }
    void pressKey(int keyCode) {
        runtime::InputEvent event;
        event.kind = runtime::InputEvent::Kind::KeyDown;
        event.keyCode = keyCode;
        loop.post(event);
        // A whole frame runs, so work put off until the end of the frame is finished when this
        // returns.
        loop.runFrame();
    }
    // The calls of one view's recording audio controller.
    static std::vector<std::string> audioCalls(const std::string& title) {
        std::vector<std::string> calls;
        for (const auto& call : ProbeView::calls) {
            // The list is shared by all probe views, so entries are picked by title and stripped
            // of it: "a:mainView activate" with the title "a:mainView" gives "activate". The space
            // keeps a longer title with the same beginning from matching.
            if (call.starts_with(title + " ")) calls.push_back(call.substr(title.size() + 1));
        }
        return calls;
    }
};

TEST_F(SceneViewLifecycleTest, ButtonsAreDisabledWhenPreparedAndEnabledOnActivation) {
    build(TREE);
    root->prepare();
    const auto play = shown("a")->getButtonById("play");
    // The button exists as soon as the scene is prepared, but must not react before the scene is
    // activated.
    EXPECT_EQ(labelOf(play), "disabled");
    EXPECT_FALSE(play->isInteractable());
    root->activate();
    EXPECT_EQ(labelOf(play), "up");
    EXPECT_TRUE(play->isInteractable());
    EXPECT_TRUE(shown("a")->isInteractable());
    EXPECT_TRUE(shown("a")->updateEnabled());
    EXPECT_TRUE(capture.contains("[object ProbeView] 'a:mainView' SpriteSceneView: activated."));
}

TEST_F(SceneViewLifecycleTest, AViewNavigatingAwayFromItsOwnClickOutlivesTheClick) {
    start();
    // Held weakly, so the test itself does not keep the view alive.
    std::weak_ptr<ProbeView> a = shown("a");
    const auto play = a.lock()->getButtonById("play");
    // The click runs through the view's own button into a change that destroys the view, while the
    // click is still being handled.
    click(play);
    EXPECT_EQ(current(), scene("b"));
    EXPECT_TRUE(play->isDestroyed());
    ASSERT_FALSE(a.expired()) << "kept until the tick is over";
    EXPECT_TRUE(a.lock()->isDestroyed());
    // Lets go of what was kept for the current tick. The view expires here even though the test
    // still holds its button, so the button does not own the view.
    runtime::Context::current().releaseDeferred();
    EXPECT_TRUE(a.expired());
}

TEST_F(SceneViewLifecycleTest, AViewNavigatingAwayFromWhatItStepsInItsUpdateOutlivesTheUpdate) {
    start();
    std::weak_ptr<ProbeView> a = shown("a");
    int stepsAfter = 0;
    {
        const auto view = a.lock();
        // The steppers capture a raw pointer. A shared one would make the view own itself through
        // its stepper, and it would never expire.
        view->adopt(std::make_shared<Stepper>([raw = view.get()] { raw->navigateBy("next"); }));
        // Comes after the stepper that navigates away, so it must no longer be reached once the
        // view has been destroyed in the middle of its update.
        view->adopt(std::make_shared<Stepper>([&stepsAfter] { ++stepsAfter; }));
        view->onUpdate = [raw = view.get()] { raw->getButtonById("play"); };
    }
    loop.runFrame();
    EXPECT_EQ(current(), scene("b"));
    EXPECT_EQ(stepsAfter, 0) << "nothing the destroyed view held is stepped";
    // No explicit release is needed here, since the frame does it at its end.
    EXPECT_TRUE(a.expired()) << "released at the end of the frame";
    loop.runFrame();
    EXPECT_EQ(current(), scene("b"));
}

// The hub's back key leads to the title screen, whose own back key exits:
// the title view, built during the press, does not hear it.
constexpr const char* HUB_TREE = R"(<config>
  <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="hub_scene">
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="hub_scene" sceneSkinID="HubSceneSkin">
      <view id="mainView" class="test.view.ProbeView"><navigation signal="back" id="title_main"/></view>
    </scene>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="title_main" sceneSkinID="TitleMainSkin"/>
  </scene>
</config>)";

TEST_F(SceneViewLifecycleTest, AKeyPressThatBuildsANewViewIsNotHeardByIt) {
    start(HUB_TREE);
    // The press destroys the hub view and builds the title view. If the new view heard the same
    // press, it would exit at once.
    pressKey(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(current(), scene("title_main"));
    EXPECT_FALSE(loop.exitRequested());
    // A second press does reach the title view and requests the exit.
    pressKey(runtime::KeyboardEvent::BACK);
    EXPECT_TRUE(loop.exitRequested());
}

// A game view under its pause modal hears the back key first and goes to its
// start scene; the modal's view, destroyed by then, does not go home.
constexpr const char* GAME_TREE = R"(<config>
  <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="BG_game">
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="BG_game" sceneSkinID="BGGameSceneSkin">
      <view id="mainView" class="test.view.ProbeView"><navigation signal="pause" id="pause" modal="true"/></view>
    </scene>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="BG_start_scene" sceneSkinID="BGStartSceneSkin"/>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="hub_scene" sceneSkinID="HubSceneSkin"/>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="pause" sceneSkinID="PauseSkin">
      <view id="mainView" class="test.view.ProbeView"/>
    </scene>
  </scene>
</config>)";

TEST_F(SceneViewLifecycleTest, UnderAModalTheViewBelowHearsTheKeyFirst) {
    // Gives the modal's view a home to go to. If it reacted to the key as well, hub_scene would
    // become current instead of the start scene.
    config->navigationTable->registerNavigation("home", NavigationSignal::make("home", std::string("hub_scene")));
    start(GAME_TREE);
    shown("BG_game")->navigateBy("pause");
    ASSERT_EQ(current(), scene("pause"));
    // Drops the entries from opening the modal, so the list below shows the navigation caused by
    // the key press alone.
    ProbeView::calls.clear();
    pressKey(runtime::KeyboardEvent::LEFT);
    EXPECT_EQ(current(), scene("BG_start_scene"));
    // A single entry proves that just one of the two views acted on the press.
    EXPECT_EQ(ProbeView::calls, (std::vector<std::string>{"navigate BG_start_scene"}));
}

TEST_F(SceneViewLifecycleTest, TheAudioControllerPausesUnderAModalAndStopsOnLeaving) {
    using SM = utils::SoundManager;
    start();
    const auto controller = shown("a")->audioController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(audioCalls("a:mainView"), (std::vector<std::string>{"activate"}));
    EXPECT_TRUE(SM::soundIsRegistered("narrative_music"));
    controller->voxManager()->playMusic();
    // Each view has its own music channel, named by its title followed by the general channel
    // name.
    const auto music = "a:mainView" + SM::CHANNEL_MUSIC;
    ASSERT_EQ(audio.system().numPlaying(), 1u);

    ProbeView::calls.clear();
    shown("a")->navigateBy("pause");
    EXPECT_TRUE(SM::channelIsPaused(music));
    // A paused sound no longer counts as playing, but it is kept: closing the modal brings the
    // count back to 1 without a new playMusic().
    EXPECT_EQ(audio.system().numPlaying(), 0u);
    shown("pause")->navigateBy("close");
    ASSERT_EQ(current(), scene("a"));
    EXPECT_FALSE(SM::channelIsPaused(music));
    EXPECT_EQ(audio.system().numPlaying(), 1u);
    EXPECT_TRUE(audioCalls("a:mainView").empty()) << "no new activation under or after the modal";

    shown("a")->navigateBy("next");
    // The controller is deactivated before it is destroyed, and both happen within the navigation
    // itself.
    EXPECT_EQ(audioCalls("a:mainView"), (std::vector<std::string>{"deactivate", "destroy"}));
    EXPECT_EQ(audio.system().numPlaying(), 0u) << "paused first, so silent at once";
    // The silence is checked before time moves. The channel's removal is checked after it, as that
    // may take until the clock has advanced.
    clock.advance(1000);
    EXPECT_EQ(SM::registeredChannel(music), nullptr) << "the sub-channels go with the view";
    EXPECT_EQ(audio.system().numPlaying(), 0u);
    EXPECT_FALSE(SM::soundIsRegistered("narrative_music"));
    // Scene b has no sound element, so its view gets no audio controller and logs that instead of
    // failing.
    EXPECT_EQ(shown("b")->audioController(), nullptr);
    EXPECT_TRUE(capture.contains("no audio xml for b:mainView"));
}

TEST_F(SceneViewLifecycleTest, TheSubtitleSourceIsRegisteredOnlyWhileUpdatesAreOn) {
    start();
    const auto& source = utils::SoundManager::audioSubtitleManager();
    const auto subtitles = scene("a")->subtitleManager();
    EXPECT_TRUE(subtitles->holds(source));
    shown("a")->navigateBy("pause");
    // Opening the modal turns the updates of scene a off, and its subtitle source leaves the
    // manager with them.
    EXPECT_FALSE(subtitles->holds(source));
    shown("pause")->navigateBy("close");
    EXPECT_TRUE(subtitles->holds(source));
    // Coming back registers the source once, without leaving a duplicate from the first
    // activation.
    EXPECT_EQ(subtitles->registeredObjs().size(), 1u);
}

TEST_F(SceneViewLifecycleTest, AViewElementWithoutClassGetsThePlainView) {
    start(HUB_TREE);
    // title_main has no view element in the tree, yet a view with the id mainView is shown for it.
    shown("hub_scene")->navigateBy("back");
    const auto host = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(scene("title_main")->view());
    const auto layer = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(host->getChildAt(0));
    // The layers are walked by hand because shown() finds probe views only and would return null
    // here.
    ASSERT_EQ(layer->numChildren(), 1);
    const auto view = std::dynamic_pointer_cast<SynaptaSceneView>(layer->getChildAt(0));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->toString(), "[object SynaptaSceneView] 'title_main:mainView'");
}

}  // namespace
}  // namespace synaptatest
