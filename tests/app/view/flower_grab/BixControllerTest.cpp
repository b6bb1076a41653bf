/*
 * Drives Bix's tail chain, dunk cycle and drawing one update at a time. The controller builds its
 * physics world when its skin reaches the stage, so the tests build first, add to the stage second
 * and only then count updates. A dunk runs down and up over 102 updates, and the signals it sends
 * are logged with the update number and often the label then showing. The remaining tests cover
 * tear-down, skins that must be refused, and the two actors that copy a body's position to a
 * sprite.
 */
#include "app/view/flower_grab/BixController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/utils/AnimController.h"
#include "app/view/flower_grab/BixPhysicsActor.h"
#include "app/view/flower_grab/FlowerGrabFlower.h"
#include "app/view/teatime_table/components/splooge/PhysicsActor.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsSpace.h"
#include "utils/ScriptedRandomContext.h"
#include "utils/log/LogCapture.h"

namespace {

using app::BixController;
using runtime::PhysicsJoint;

// Bix with seven 4-frame animations (the flower in "ascending_success"),
// Nuna whose "target" sits 40 above her origin, and the two bounds.
std::string skinXml(double left, double right) {
    auto anim = [](const char* name) {
        return std::string("<clip name=\"") + name + "\" frames=\"4\"><shape><rect width=\"8\" height=\"8\" fill=\"#FF0000\"/></shape></clip>";
    };
    // Each of Bix's seven frames carries its own child named "anim", so a change of label also
    // changes the object found under that name. Only the "ascending_success" one holds a
    // "flowerClip".
    return "<assets>" + anim("Idle") + anim("Attractor") + anim("Descending") + anim("Grabbing") + anim("Fail") +
           anim("Throw") +
           R"(<clip name="Lob" frames="3"><label name="a" frame="1"/><label name="b" frame="2"/><label name="c" frame="3"/></clip>
  <clip name="Success" frames="4"><instance symbol="Lob" name="flowerClip"/></clip>
  <clip name="Bix" frames="7"><label name="idle" frame="1"/><label name="attractor" frame="2"/><label name="descending" frame="3"/>
    <label name="grabbing" frame="4"/><label name="ascending_fail" frame="5"/><label name="ascending_success" frame="6"/><label name="throw" frame="7"/>
    <instance symbol="Idle" name="anim" from="1" to="1"/><instance symbol="Attractor" name="anim" from="2" to="2"/>
    <instance symbol="Descending" name="anim" from="3" to="3"/><instance symbol="Grabbing" name="anim" from="4" to="4"/>
    <instance symbol="Fail" name="anim" from="5" to="5"/><instance symbol="Success" name="anim" from="6" to="6"/>
    <instance symbol="Throw" name="anim" from="7" to="7"/></clip>
  <clip name="Tail" frames="10"/>
  <clip name="Mark"/>
  <clip name="Nuna" frames="20"><instance symbol="Mark" name="target" y="-40"/><instance symbol="Tail" name="tailunravelclip"/></clip>
  <clip name="Skin">
    <instance symbol="Mark" name="tailContainer"/>
    <instance symbol="Nuna" name="nuna" x="360" y="70"/>
    <instance symbol="Bix" name="bix" x="360" y="160"/>
    <instance symbol="Mark" name="boundsLeft" x=")" +
           std::to_string(left) + R"(" y="60"/>
    <instance symbol="Mark" name="boundsRight" x=")" + std::to_string(right) + R"(" y="60"/>
  </clip>
  <clip name="Flower" frames="6"><label name="close_a" frame="1"/><label name="close_b" frame="2"/><label name="close_c" frame="3"/>
    <label name="open_a" frame="4"/><label name="open_b" frame="5"/><label name="open_c" frame="6"/>
    <instance symbol="Idle" name="anim"/></clip>
  <clip name="Base" frames="3"/>
</assets>)";
}

// Records what the controller sends, by update number.
struct Heard {
    std::vector<std::string> events;
    int update = 0;
    // An event sent before any update reads "descent@0"; one sent inside the first update reads
    // "@1".
    void note(const std::string& what) { events.push_back(what + "@" + std::to_string(update)); }
};

class BixControllerTest : public ::testing::Test {
protected:
    // Leaves the skin off the stage, so a test can look at the controller before its world exists.
    // The listeners are in place before the set-up that the stage triggers.
    void build(double left = 110, double right = 610) {
        library = std::make_unique<runtime::AssetLibrary>("skin.xml", skinXml(left, right));
        skin = library->newClip("Skin");
        bix = std::make_unique<BixController>(skin);
        bix->enableUpdate();
        bix->descentStartedSignal->add([this] { heard.note("descent"); });
        bix->ascentStartedSignal->add([this] { heard.note("ascent"); });
        // The label is read while the signal is being sent, which shows whether the animation
        // changed before or after it.
        bix->ascentCompleteSignal->add([this] { heard.note("complete:" + label()); });
        bix->flailingSignal->add([this] { heard.note("flailing"); });
        bix->missedSignal->add([this] { heard.note("missed:" + label()); });
        bix->offScreenSignal->add([this](double) { heard.note("offscreen"); });
    }
    void addToStage() { stage->addChild(skin); }
    void updates(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the call, so that events sent during an update carry that update's
            // number.
            ++heard.update;
            bix->update();
        }
    }
    std::string label() const { return bix->skin()->currentLabel(); }
    // Leaves out the pivot that attaches Bix, whose length does not follow the dunk.
    std::vector<PhysicsJoint> distanceJoints() const {
        std::vector<PhysicsJoint> found;
        for (auto& joint : bix->world()->joints())
            if (joint.kind() == PhysicsJoint::Kind::Distance) found.push_back(joint);
        return found;
    }
    double topX() const { return bix->topFixture.position().x; }

    // Declared first, so it is in force before the controller is made and is destroyed after it.
    testutil::ScriptedRandomContext random{{0.5}};
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::unique_ptr<runtime::AssetLibrary> library;
    std::shared_ptr<runtime::MovieClip> skin;
    std::unique_ptr<BixController> bix;
    Heard heard;
};

// Sees the chain as the set-up's own update finds it, before the first step.
class FirstUpdateProbe : public BixController {
public:
    using BixController::BixController;
    // Adding the skin to the stage calls this from within the set-up. The positions are copied
    // before the base class runs, since its update moves the top and steps the world.
    void update() override {
        // The flag keeps the first sighting only; later updates would overwrite it with moved
        // positions.
        if (world() && !seen) {
            seen = true;
            top = topFixture.position();
            // Starts at 1 because the link at index 0 is not expected at the starting x that the
            // others share.
            for (size_t i = 1; i < links.size(); ++i) linkXs.push_back(links[i]->body.position().x);
            hanging = bixActor->body.position();
        }
        BixController::update();
    }
    bool seen = false;
    runtime::Point top, hanging;
    std::vector<double> linkXs;
};

// Six rods and one pivot are seven joints, just enough to string eight bodies into one open chain.
// The pivot's second body is Bix's own.
TEST_F(BixControllerTest, TheStageBuildsEightBodiesAndSevenJointsOnce) {
    build();
    EXPECT_EQ(bix->world(), nullptr) << "no world off the stage";
    addToStage();
    ASSERT_NE(bix->world(), nullptr);
    EXPECT_EQ(bix->world()->bodyCount(), 8u);
    EXPECT_EQ(bix->world()->jointCount(), 7u);
    EXPECT_EQ(distanceJoints().size(), 6u);
    EXPECT_EQ(bix->endJoint().kind(), PhysicsJoint::Kind::Pivot);
    EXPECT_EQ(bix->endJoint().second(), bix->bixActor->body);
    EXPECT_EQ(bix->links.size(), 7u);
    EXPECT_EQ(bix->topFixture.type(), runtime::BodyType::Kinematic);

    const double hanging = bix->bixActor->body.mass();
    EXPECT_FLOAT_EQ(hanging, 0.2 * bix->world()->boxMass(10, 5));
    EXPECT_NE(hanging, 1);
    // Nuna stands at y 70 and her target 40 above her origin: 70 - 40 = 30.
    EXPECT_EQ(bix->topFixtureY, 30);

    // Leaving the stage must keep the world, so the same pointer and the same eight bodies are
    // expected after the return.
    stage->removeChild(skin.get());
    auto* world = bix->world();
    addToStage();
    EXPECT_EQ(bix->world(), world) << "a second visit builds no second world";
    EXPECT_EQ(world->bodyCount(), 8u);
}

TEST_F(BixControllerTest, TheTopIsMadeTwentyLeftOfTheRightBoundAndMovedOntoItBeforeTheFirstStep) {
    // Set up by hand because build() makes a plain controller, and the probe has to be the object
    // that the stage sets up.
    library = std::make_unique<runtime::AssetLibrary>("skin.xml", skinXml(110, 610));
    skin = library->newClip("Skin");
    auto probe = std::make_unique<FirstUpdateProbe>(skin);
    addToStage();
    // No update is called here: the set-up's own update is the one seen.
    ASSERT_TRUE(probe->seen);
    EXPECT_NEAR(probe->top.x, 610, 1e-3);
    EXPECT_NEAR(probe->top.y, 30, 1e-3);
    // The chain was made at 610 - 20 = 590, and only the top has been moved onto the bound at 610
    // by this time.
    EXPECT_NEAR(probe->hanging.x, 590, 1e-3) << "the hanging body starts where the top was made";
    for (double x : probe->linkXs) EXPECT_NEAR(x, 590, 1e-3);
    EXPECT_NEAR(probe->xProgress(), 1, 1e-6);
    EXPECT_EQ(probe->targetPosH(), 610);
}

TEST_F(BixControllerTest, ADunkRunsFiftyOneUpdatesDownAndFiftyOneUp) {
    build();
    addToStage();
    bix->dunk();
    // The descent signal is sent inside dunk() itself, before the next update.
    EXPECT_EQ(heard.events, std::vector<std::string>{"descent@0"});
    EXPECT_EQ(label(), "descending");
    updates(1);
    EXPECT_EQ(label(), "grabbing") << "grabbing replaces descending from the first descent update";
    updates(20);
    // Update 21 lies in the descent. This call must change nothing: the event list below holds one
    // descent only.
    bix->dunk();
    updates(30);
    // 1 + 20 + 30 = 51 updates have run, so the descent is over and the next update is the first
    // of the ascent.
    EXPECT_EQ(bix->state(), BixController::STATE_ASCENDING);
    updates(1);
    // A dunk asked for during the ascent is dropped as well, not kept for later.
    bix->dunk();
    EXPECT_EQ(label(), "ascending_fail");
    updates(50);
    EXPECT_EQ(bix->state(), BixController::STATE_USER_INPUT);
    // "missed" already sees the failing label, so the label changes before that signal. "complete"
    // at 102 still sees it, so the return to idle comes after the signal.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"descent@0", "flailing@3", "ascent@51", "missed:ascending_fail@52",
                                                      "complete:ascending_fail@102"}));
    EXPECT_EQ(label(), "idle");
    EXPECT_EQ(bix->tailProgress(), 0);
    EXPECT_EQ(bix->chainLength, 3);
}

TEST_F(BixControllerTest, AFlowerHeldMeansNoMissAndAThrowAtTheEnd) {
    build();
    addToStage();
    auto flowerClip = library->newClip("Flower");
    app::FlowerGrabFlower flower(flowerClip, library->newClip("Base"));
    // The kind is set directly, as the flower is never opened here; it must reach the clip that
    // Bix carries.
    flower.currentFlowerRef = "c";
    bix->dunk();
    // Thirty updates are still inside the 51 of the descent, the time in which a flower can be
    // taken.
    updates(30);
    bix->setFlowerCollected(flower);
    EXPECT_EQ(label(), "ascending_success");
    updates(21);
    EXPECT_EQ(label(), "ascending_success") << "grabbing is requested only without a flower";
    // Looked up only now, because the "anim" child belongs to the label that is showing.
    auto anim = std::dynamic_pointer_cast<runtime::MovieClip>(bix->skin()->getChildByName("anim"));
    auto lob = std::dynamic_pointer_cast<runtime::MovieClip>(anim->getChildByName("flowerClip"));
    EXPECT_EQ(lob->currentLabel(), "c");
    // 30 + 21 + 51 = 102, the last update of the ascent. The held flower is given up there and the
    // throw begins.
    updates(51);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"descent@0", "flailing@3", "ascent@51", "complete:ascending_success@102"}));
    EXPECT_EQ(label(), "throw");
    EXPECT_FALSE(bix->flowerCollected);
    // The throw animation has four frames; once they are played, Bix goes idle by himself.
    updates(4);
    EXPECT_EQ(label(), "idle");
}

// Box2D corrects a rod's length by position alone, ten passes a step, so a
// shortening chain lags: 3.6 points a joint during the ascent, gone a few
// updates after it. Lengthening, the tail holds.
TEST_F(BixControllerTest, EveryJointTakesTheDunkLengthAndTheLinksHoldIt) {
    build();
    addToStage();
    // Lets the chain come to rest, so that the stretch measured below comes from the dunk alone.
    updates(30);
    bix->dunk();
    double descent = 0, ascent = 0;
    // Gives the largest gap between a rod's real length and the length asked for, over the six
    // rods.
    auto stretch = [this] {
        double worst = 0;
        for (auto& joint : distanceJoints()) worst = std::max(worst, std::abs(joint.currentLength() - bix->chainLength));
        return worst;
    };
    for (int i = 1; i <= 102; ++i) {
        updates(1);
        // The counter restarts for the ascent. Update 26 has counter 25, progress 0.5 and length 3
        // + 26 = 29; update 51 has counter 50 and length 55; update 52 has counter 0 and is still
        // at 55; update 102 is back at 3.
        const int counter = i <= 51 ? i - 1 : i - 52;
        const double progress = i <= 51 ? counter / 50.0 : 1 - counter / 50.0;
        ASSERT_DOUBLE_EQ(bix->tailProgress(), progress) << "update " << i;
        ASSERT_DOUBLE_EQ(bix->chainLength, 3 + 52 * progress) << "update " << i;
        for (auto& joint : distanceJoints()) {
            // Equal lower and upper limits make the joint a rigid rod rather than a rope with
            // slack.
            ASSERT_NEAR(joint.lengths().min, bix->chainLength, 1e-4);
            ASSERT_NEAR(joint.lengths().max, bix->chainLength, 1e-4);
        }
        (i <= 51 ? descent : ascent) = std::max(i <= 51 ? descent : ascent, stretch());
    }
    EXPECT_LT(descent, 0.5);
    EXPECT_LT(ascent, 4);
    updates(10);
    EXPECT_LT(stretch(), 0.5);
}

TEST_F(BixControllerTest, TheTopEasesTowardAPointerInsideTheBounds) {
    build();
    addToStage();
    struct Case {
        double pointer;
        double target;
    };
    // A pointer on or beyond a bound leaves the former target in place. Thus 50, 110 and 700 keep
    // 400, while 111 is accepted; 610 is the right bound itself and keeps 609.
    const Case cases[] = {{400, 400}, {50, 400}, {110, 400}, {700, 400}, {111, 111}, {609, 609}, {610, 609}};
    for (const auto& c : cases) {
        stage->pointerMove(c.pointer, 300);
        const double before = topX();
        updates(1);
        EXPECT_EQ(bix->targetPosH(), c.target) << "pointer at " << c.pointer;
        // Each update covers 0.3 of the distance left. From 610 toward 400 the first one gives 610
        // - 63 = 547.
        EXPECT_NEAR(topX(), before + (c.target - before) * 0.3, 1e-3) << "pointer at " << c.pointer;
        EXPECT_EQ(bix->topFixture.angle(), 0);
        EXPECT_DOUBLE_EQ(bix->xProgress(), (topX() - 110) / 500);
    }
    // The second and third swings ask for about 0.3 * 499 = 150 points in one update. The top must
    // cover that in full, and the rods must be back at length 3 afterwards.
    for (double pointer : {110.5, 609.5, 110.5}) {
        stage->pointerMove(pointer, 300);
        const double start = topX();
        updates(1);
        EXPECT_NEAR(topX(), start + (pointer - start) * 0.3, 1e-3) << "bound to bound, beyond Box2D's move per step";
        for (int i = 0; i < 60; ++i) {
            updates(1);
            // Easing approaches its target without passing it, so the top stays strictly between
            // the bounds.
            ASSERT_GT(topX(), 110);
            ASSERT_LT(topX(), 610);
        }
        for (auto& joint : distanceJoints()) EXPECT_NEAR(joint.currentLength(), 3, 0.5) << "settled at " << pointer;
    }
}

TEST_F(BixControllerTest, OffScreenFiresOncePerLeftwardCrossing) {
    // The left bound lies 200 beyond the stage's edge, so that Bix can be steered out of sight.
    build(-200, 300);
    addToStage();
    auto swingTo = [this](double x) {
        stage->pointerMove(x, 300);
        // After 60 updates only 0.7 to the power 60 of the distance is left, so each swing has
        // practically arrived.
        updates(60);
    };
    swingTo(-150);
    // Bix is off the screen already, so this further move left must not count. He has to come
    // back, as at 200, before a crossing can be reported again.
    swingTo(-190);
    EXPECT_LT(bix->skin()->x(), -20);
    swingTo(200);
    swingTo(-150);
    int count = 0;
    for (const auto& e : heard.events) count += e.rfind("offscreen", 0) == 0;
    EXPECT_EQ(count, 2);
}

TEST_F(BixControllerTest, TheTailIsDrawnAsThreeCurvesAndALineThinnestHalfWay) {
    build();
    addToStage();
    using G = runtime::Graphics;
    // Held by reference, so the later checks read the new drawing. The line style staying at index
    // 0 shows that each update replaces the drawing instead of adding to it.
    const auto& commands = bix->tailContainer->graphics().commands();
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(std::get<G::LineStyle>(commands[0]).thickness, 8);
    EXPECT_EQ(std::get<G::LineStyle>(commands[0]).color, 0x571802u);
    EXPECT_TRUE(std::holds_alternative<G::MoveTo>(commands[1]));
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(std::holds_alternative<G::CurveTo>(commands[i])) << i;
    EXPECT_TRUE(std::holds_alternative<G::LineTo>(commands[5]));
    bix->dunk();
    // Update 26 has counter 25 of 50, so progress is 0.5 and the line is 5.5 thick. 25 more reach
    // full length, where it is 8 again, as at rest.
    updates(26);
    EXPECT_DOUBLE_EQ(bix->tailProgress(), 0.5);
    EXPECT_DOUBLE_EQ(bix->tailWidth(), 5.5);
    EXPECT_EQ(std::get<G::LineStyle>(commands[0]).thickness, 5.5);
    updates(25);
    EXPECT_DOUBLE_EQ(bix->tailWidth(), 8);
}

TEST_F(BixControllerTest, DestroyEmptiesTheWorldAndSaysSo) {
    build();
    addToStage();
    // A copy of the handles, kept because the world is gone after destroy(); each one must then
    // report itself invalid.
    auto bodies = bix->world()->bodies();
    utils::LogCapture log;
    utils::Debug::setIsVerbose(true);
    bix->destroy();
    EXPECT_TRUE(log.contains("bix controller destroy ---  world.bodies.length  0")) << (log.lines().empty() ? "" : log.lines()[0]);
    for (auto& body : bodies) EXPECT_FALSE(body.valid());
    EXPECT_EQ(bix->world(), nullptr);
    EXPECT_EQ(bix->skin(), nullptr);
    EXPECT_EQ(bix->descentStartedSignal, nullptr);
    // Both calls must simply return once the world and the skin are gone.
    bix->update();
    bix->dunk();
}

TEST(BixControllerSetUp, FailsWithoutTheSkinsPartsOrWithCrossedBounds) {
    testutil::ScriptedRandomContext random{{0.5}};
    runtime::AssetLibrary crossed("skin.xml", skinXml(610, 110));
    try {
        BixController bix(crossed.newClip("Skin"));
        FAIL() << "crossed bounds accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"boundsLeft\" (x 610) must lie left of \"boundsRight\" (x 110)"), std::string::npos) << e.what();
    }
    // Equal bounds are refused too: the left one must be strictly smaller. xProgress() divides by
    // the distance between them.
    runtime::AssetLibrary same("skin.xml", skinXml(300, 300));
    EXPECT_THROW(BixController(same.newClip("Skin")), std::invalid_argument);
    runtime::AssetLibrary good("skin.xml", skinXml(110, 610));
    for (const char* part : {"bix", "nuna", "boundsLeft", "boundsRight", "tailContainer"}) {
        // A new clip each time, so the part removed in one round is back in the next.
        auto skin = good.newClip("Skin");
        skin->removeChild(skin->getChildByName(part).get());
        // The braces matter: with parentheses the statement would declare a new variable called
        // skin instead of passing the clip.
        EXPECT_THROW(BixController{skin}, std::invalid_argument) << part;
    }
}

TEST(PhysicsActors, PlainActorsCopyThePositionAndBixBobsAndTurnsInWholeDegrees) {
    runtime::PhysicsSpace space;
    auto body = space.createBody();
    body.setTransform({40, 100}, 0.5);
    auto plain = std::make_shared<runtime::Sprite>();
    app::PhysicsActor actor(body, plain);
    actor.update();
    EXPECT_NEAR(plain->x(), 40, 1e-4);
    EXPECT_NEAR(plain->y(), 100, 1e-4);
    // The body is turned by 0.5 radians, but a plain actor copies only the position.
    EXPECT_EQ(plain->rotation(), 0);
    // An actor without a sprite is allowed, and its update does nothing visible.
    app::PhysicsActor(body).update();

    auto clip = std::make_shared<runtime::Sprite>();
    app::BixPhysicsActor bixActor(body, clip);
    struct Case {
        double degrees;
        double shown;
    };
    // Degrees go to the nearest whole number on both sides of zero: -2.4 gives -2, where rounding
    // down would give -3, and 2.6 gives 3, where cutting off would give 2.
    const Case cases[] = {{2.6, 3}, {-2.4, -2}, {1.4, 1}, {-1.6, -2}, {0, 0}};
    for (const auto& c : cases) {
        body.setTransform({40, 100}, c.degrees * M_PI / 180);
        bixActor.update();
        EXPECT_EQ(clip->rotation(), c.shown) << c.degrees;
    }
    // Only y is eased: from 0 toward 100 one update reaches 50, while x takes the body's 40 at
    // once.
    clip->setY(0);
    bixActor.update();
    EXPECT_NEAR(clip->x(), 40, 1e-4);
    EXPECT_NEAR(clip->y(), 50, 1e-4);
    // Unlike the plain actor, this one cannot do without a clip.
    EXPECT_THROW(app::BixPhysicsActor(body, nullptr), std::invalid_argument);
}

}  // namespace
