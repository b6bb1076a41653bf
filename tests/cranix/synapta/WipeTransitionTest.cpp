/*
 * Checks the animated wipe between two scenes and the factory that turns transition elements into
 * effectors. The wipe test navigates from a to b, runs frames until the effector stops, and
 * compares the lines its listeners wrote with those expected for the clip. The factory tests read
 * effectors back from a table by id, then run them with a replaced sound player, or navigate with
 * an id that the scene tree does not define.
 */
#include <gtest/gtest.h>

#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/TransitionEvent.h"
#include "cranix/scene/TransitionSound.h"
#include "cranix/scene/TransitionTable.h"
#include "cranix/synapta/SynaptaFixture.h"
#include "cranix/synapta/SynaptaTransitionFactory.h"
#include "cranix/synapta/WipeTransitionEffector.h"

namespace synaptatest {
namespace {

constexpr const char* WIPES = R"(<config>
  <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="a">
    <transition id="wipe10" effector="WipeTransitionEffector" assetID="Wipe10"/>
    <transition id="wipe3" effector="WipeTransitionEffector" assetID="Wipe3"/>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="a"/>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="b"/>
  </scene>
</config>)";

struct WipeCase {
    const char* transition;
    Calls expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the transition id in its
// messages instead of the raw bytes of the struct.
void PrintTo(const WipeCase& c, std::ostream* os) { *os << c.transition; }

// Drives a wipe from a to b through the frame loop and writes what the root
// scene manager announces: "<event> clip <frame> on frame <n> shows <ids>".
class WipeTransitionTest : public SynaptaFixture, public ::testing::WithParamInterface<WipeCase> {
protected:
    void SetUp() override {
        build(WIPES);
        root->prepare();
        root->activate();
        wipe = std::dynamic_pointer_cast<WipeTransitionEffector>(
            root->transitionTable->getTransitionForID(GetParam().transition));
        // A fatal failure in SetUp keeps the test body from running, so the body can use wipe
        // without a null check.
        ASSERT_TRUE(wipe);
        const auto manager = std::dynamic_pointer_cast<SceneManager>(root->sceneManager());
        for (const auto* type : {TransitionEvent::MIDPOINT, TransitionEvent::COMPLETE}) {
            // The text is built while the event is dispatched, so it holds the clip frame, loop
            // count and visible scenes of that moment.
            manager->addEventListener(type, [this, type](runtime::Event&) {
                events.push_back(std::string(type == TransitionEvent::MIDPOINT ? "midpoint" : "complete") + " clip " +
                                 std::to_string(wipe->clip()->currentFrame()) + " on frame " +
                                 std::to_string(frame) + " shows " + shown());
            });
        }
    }
    // Walks the children in display order, so two visible scenes would give "ab" or "ba" and none
    // an empty string.
    std::string shown() const {
        std::string ids;
        for (const auto& child : layer(*root, 0)->children()) {
            for (const auto* id : {"a", "b"}) {
                if (scene(id)->view() == child) ids += id;
            }
        }
        return ids;
    }
    bool clipShown() const { return layer(*root, 1)->contains(wipe->clip().get()); }

    std::shared_ptr<WipeTransitionEffector> wipe;
    Calls events;
    // Raised just before each runFrame, so events of the first loop frame report 1.
    int frame = 0;
};

TEST_P(WipeTransitionTest, SwapsTheScenesAtItsMidpointAndEndsOnItsLastFrame) {
    viewOf("a")->navigate(std::string(R"(<navigation id="b" transition=")") + GetParam().transition + R"("/>)");
    // The wipe starts inside navigate: its clip is on frame 2 before the loop has run once.
    EXPECT_EQ(wipe->clip()->currentFrame(), 2);
    EXPECT_TRUE(clipShown());
    EXPECT_EQ(shown(), "a");
    // The limit of 20 ends the loop if the wipe doesn't finish; the event comparison then reports
    // the missing lines.
    while (wipe->isTransiting() && frame < 20) {
        ++frame;
        loop.runFrame();
    }
    EXPECT_EQ(events, GetParam().expected);
    EXPECT_FALSE(clipShown());
    EXPECT_EQ(root->sceneManager()->currentScene(), scene("b"));
    EXPECT_EQ(scene("b")->state(), SceneStates::STATE_ACTIVATED);
    EXPECT_EQ(scene("a")->state(), SceneStates::STATE_PARKED);
    EXPECT_FALSE(wipe->hasEventListener(TransitionEvent::MIDPOINT)) << "the manager stopped listening";
}

// Starting from clip frame 2 and moving one per loop frame, wipe10 reaches 5 on frame 3 and 10 on
// frame 8. The wipe3 clip reaches its last frame on loop frame 1, so both events fall there,
// midpoint first. The ids also become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Clips, WipeTransitionTest,
    ::testing::Values(WipeCase{"wipe10", {"midpoint clip 5 on frame 3 shows b", "complete clip 10 on frame 8 shows b"}},
                      // Its steps never land on frame 1: the scenes are swapped at the end.
                      WipeCase{"wipe3", {"midpoint clip 3 on frame 1 shows b", "complete clip 3 on frame 1 shows b"}}),
    [](const auto& info) { return std::string(info.param.transition); });

class TransitionFactoryTest : public SynaptaFixture {};

TEST_F(TransitionFactoryTest, ParsersByEffectorNameWithTheDefaultForTheRest) {
    const auto custom = std::make_shared<BasicTransitionEffector2D>();
    // The parser returns the same object on each call, so entries it made can be recognised by
    // pointer.
    SynaptaTransitionFactory::registerEffectorParser("Custom", [custom](const runtime::XmlElement&) { return custom; });
    const auto source = runtime::XmlElement::parse(R"(<scene>
        <transition id="t" effector="Custom"/>
        <transition id="t" effector="NoSuchParser" soundRef="swoosh"/>
        <transition id="c" effector="Custom"/>
        <transition id="plain" soundRef="swoosh"/>
      </scene>)");
    const auto table = std::make_shared<TransitionTable>();
    EXPECT_EQ(SynaptaTransitionFactory::createTransitions(source, nullptr, nullptr, table), table);
    EXPECT_EQ(table->getTransitionForID("c"), custom);
    // Id "t" is defined twice and the later element wins; no parser has its effector name, so it
    // gets the default effector.
    const auto later = table->getTransitionForID("t");
    ASSERT_TRUE(later);
    EXPECT_NE(later, custom);
    EXPECT_FALSE(std::dynamic_pointer_cast<WipeTransitionEffector>(later));
    const auto plain = table->getTransitionForID("plain");
    ASSERT_TRUE(plain);

    Calls played;
    const auto previous = TransitionSound::setPlayer(
        [&played](const std::string& ref, const std::string& channel) { played.push_back(ref + "@" + channel); });
    const auto from = std::make_shared<SynaptaScene>();
    const auto to = std::make_shared<SynaptaScene>();
    plain->transitionScenes(from, to);
    plain->transitionScenes(to, from);
    later->transitionScenes(from, to);
    // The player holds a reference to the local list, so the old one must be back before this test
    // returns.
    TransitionSound::setPlayer(previous);
    // Three runs give three sounds: plain plays in both directions, and later plays once.
    EXPECT_EQ(played, (Calls{"swoosh@SoundManager.CHANNEL_SFX", "swoosh@SoundManager.CHANNEL_SFX",
                             "swoosh@SoundManager.CHANNEL_SFX"}));
    EXPECT_FALSE(plain->isTransiting());
}

TEST_F(TransitionFactoryTest, ATransitionIdWithoutAnEffectorFallsBackToTheInstantChange) {
    build(R"(<config><scene class="cranix.synapta.scene.SynaptaRootScene" entrySceneID="a">
        <scene class="cranix.synapta.scene.SynaptaScene" sceneID="a"/>
        <scene class="cranix.synapta.scene.SynaptaScene" sceneID="b"/></scene></config>)");
    root->prepare();
    root->activate();
    viewOf("a")->navigate(R"(<navigation id="b" transition="fade_in"/>)");
    // No frame has run since navigate, so the change was completed inside that call.
    EXPECT_EQ(root->sceneManager()->currentScene(), scene("b"));
    EXPECT_EQ(scene("b")->state(), SceneStates::STATE_ACTIVATED);
}

}  // namespace
}  // namespace synaptatest
