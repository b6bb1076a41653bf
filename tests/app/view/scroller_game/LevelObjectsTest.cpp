/*
 * Drives a player body into the objects of a small level and checks how their bodies,
 * announcements and holder clips respond. The contact tests call enterStage() and then
 * playerTo(x), which brings the player to an object and so begins a contact. Results are read from
 * heard(), a count by kind, and from announcements, which keeps the order and the holder
 * concerned. A contact counts when it begins, so a test that wants a second one moves the player
 * away in between.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "app/utils/AnimController.h"
#include "app/view/scroller_game/particles/EjectLeafParticleManager.h"
#include "runtime/particles/DisplayObjectRenderer.h"
#include "runtime/particles/Emitter.h"
#include "utils/log/LogCapture.h"

namespace app {
namespace {

class LevelObjectsTest : public testing::Test, public LevelFixture {};

TEST_F(LevelObjectsTest, BodiesCarryTheirTagsAndJoinTheColliders) {
    enterStage();
    struct Case {
        BodyShape* object;
        const char* tag;
        bool sensor;
        runtime::BodyType type;
    };
    // The first four rows are sensors and the last two are solid; together they cover the dynamic,
    // kinematic and static types.
    const Case cases[] = {
        {&boost(), "boostSensor", true, runtime::BodyType::Dynamic},
        {&bush(), "speedReductionSensor", true, runtime::BodyType::Dynamic},
        {&end(), "endLevelSensor", true, runtime::BodyType::Dynamic},
        {&pickup(), "collectable_cheese", true, runtime::BodyType::Kinematic},
        {&rock(), "staticObstacle", false, runtime::BodyType::Static},
        {&child<BodyShape>("lift"), "", false, runtime::BodyType::Kinematic},
    };
    for (const auto& c : cases) {
        const auto& body = c.object->physicsBody;
        ASSERT_TRUE(body.valid()) << c.object->name();
        EXPECT_EQ(BodyUserData::tagOf(body), c.tag) << c.object->name();
        EXPECT_EQ(BodyUserData::selfOf(body).get(), c.object);
        EXPECT_EQ(body.callbackType(), level->CB_COLLIDER);
        EXPECT_EQ(c.object->isSensor(), c.sensor);
        EXPECT_EQ(body.type(), c.type);
    }
    EXPECT_EQ(pickup().kind(), "cheese");
    EXPECT_TRUE(boost().visible());
    EXPECT_FALSE(end().visible());
    auto& ceiling = child<Boundary>("ceiling");
    EXPECT_FALSE(ceiling.visible());
    // The ceiling has a body but no user data and no callback type, so unlike the bodies in the
    // table it carries nothing a contact handler could look up.
    EXPECT_FALSE(ceiling.physicsBody.userData().has_value());
    EXPECT_EQ(ceiling.physicsBody.callbackType(), 0u);
    EXPECT_EQ(child<Background>("tile").index, 2);
    EXPECT_EQ(child<Background>("tile").depth, 1);
}

// Unscaled, both are balls of radius 10.
TEST_F(LevelObjectsTest, RadiiFollowTheClipsScale) {
    enterStage();
    EXPECT_DOUBLE_EQ(rock().materials.at(0).radius(), 10);
    EXPECT_DOUBLE_EQ(child<StaticObstacle>("wideRock").materials.at(0).radius(), 20);
    EXPECT_DOUBLE_EQ(bush().materials.at(0).radius(), 10);
    EXPECT_DOUBLE_EQ(inHolder<SpeedReductionSensor>("wideBushHolder", "bush").materials.at(0).radius(), 40)
        << "the holder's view of the width, then the clip's scale again";
}

TEST_F(LevelObjectsTest, ABoostFiresOnceWhileTheBushAndTheFinishFireAtEveryNewContact) {
    enterStage();
    for (int pass = 0; pass < 3; ++pass) {
        // The boost stands at 150, the bush at 250 and the finish at 350. Three passes make three
        // new contacts with the bush and the finish, but the boost gives up its body on the first,
        // so later passes find nothing to touch there.
        for (double x : {150.0, 250.0, 350.0}) {
            playerTo(x);
            playerTo(x + 50);  // apart again
        }
    }
    EXPECT_EQ(heard("boost"), 1u);
    EXPECT_FALSE(boost().hasBody());
    EXPECT_EQ(heard("bush"), 3u);
    EXPECT_EQ(heard("end"), 3u);
    ASSERT_FALSE(announcements.empty());
    EXPECT_EQ(announcements.front().second, &holder("boostHolder"));
}

TEST_F(LevelObjectsTest, SensorsLogTheTwoTagsAndTheBushThrowsLeavesOnlyWithAnEmitter) {
    enterStage();
    utils::LogCapture log;
    playerTo(350);
    EXPECT_TRUE(log.contains("----- player endLevelSensor"));
    playerTo(250);
    EXPECT_EQ(heard("bush"), 1u) << "no emitter: it only announces";
    EXPECT_FALSE(log.contains("speedReductionSensor")) << "the bush does not log";

    auto renderer = std::make_shared<runtime::particles::DisplayObjectRenderer>();
    auto leaves = std::make_shared<EjectLeafParticleManager>(std::vector<ParticleManager::ImageClass>{}, renderer);
    level->addChild(renderer);
    level->addChild(leaves);
    // The emitter is attached after the first bush contact, so the six particles below come from
    // the second contact alone.
    bush().leafEmitter = leaves;
    // Leaves the bush first, since a player already at 250 would begin no new contact.
    playerTo(300);
    playerTo(250);
    EXPECT_EQ(heard("bush"), 2u);
    ASSERT_EQ(leaves->emitter()->particles().size(), 6u);
    EXPECT_EQ(leaves->emitter()->x(), 250) << "at the bush body's position";
}

TEST_F(LevelObjectsTest, APickupAnnouncesBeforeItsBodyLeavesAndItsHolderShrinksAway) {
    enterStage();
    bool hadBody = false;
    // Records the state at the moment of the announcement: a listener still finds the body in
    // place, and it is removed afterwards.
    pickup().contactSignal->add([&](std::string, std::shared_ptr<ContainerClip>) { hadBody = pickup().hasBody(); });
    playerTo(450);
    EXPECT_TRUE(hadBody);
    EXPECT_EQ(heard("pickup"), 1u);
    EXPECT_FALSE(pickup().hasBody());
    EXPECT_TRUE(pickup().disabled);
    ContainerClip& cheese = holder("cheeseHolder");
    // At 40 ms a frame, 18 frames make 0.72 s and the 20 further ones bring it to 1.52 s, so the
    // shrinking is looked at once on its way and once when finished.
    for (int i = 0; i < 18; ++i) frame();  // 0.72 s
    EXPECT_GT(std::abs(cheese.scaleX()), 0.001);
    for (int i = 0; i < 20; ++i) frame();  // past 1.5 s
    EXPECT_EQ(cheese.scaleX(), 0);
    EXPECT_EQ(cheese.scaleY(), 0);
    playerTo(400);
    playerTo(450);
    EXPECT_EQ(heard("pickup"), 1u);
}

TEST_F(LevelObjectsTest, ARockAnnouncesItsCollisions) {
    enterStage();
    playerTo(540);
    EXPECT_EQ(heard("rock"), 1u);
    EXPECT_EQ(announcements.back().second, &holder("rockHolder"));
}

// Frames of the holder's animation: idle 1-3, hit 4-6.
TEST_F(LevelObjectsTest, HitPlaysOnceWithoutRestartingAndADisabledHolderStaysOnItsLastFrame) {
    // The stage is not entered in this test, so the holder is stepped by direct calls of update().
    ContainerClip& h = holder("rockHolder");
    auto art = std::dynamic_pointer_cast<runtime::MovieClip>(h.getChildByName("animation"));
    EXPECT_EQ(h.state(), ContainerClip::STATE_IDLE);
    EXPECT_LE(art->currentFrame(), 3);
    h.enableUpdate();
    h.setState(ContainerClip::STATE_HIT);
    EXPECT_EQ(art->currentFrame(), 4);
    h.update();
    h.setState(ContainerClip::STATE_HIT);
    EXPECT_EQ(art->currentFrame(), 5) << "hit again while hit does not restart";
    // An unknown state number is ignored, so the running hit is kept.
    h.setState(7);
    EXPECT_EQ(h.state(), ContainerClip::STATE_HIT);
    // From frame 5 the hit reaches its last frame, 6, within these updates and then gives way to
    // idle.
    for (int i = 0; i < 3; ++i) h.update();
    EXPECT_EQ(h.state(), ContainerClip::STATE_IDLE) << "an enabled holder goes back to idle";

    h.setState(ContainerClip::STATE_HIT);
    h.disable();
    // Ten updates are more than the three hit frames need, so a holder still able to return to
    // idle would have done so by now.
    for (int i = 0; i < 10; ++i) h.update();
    EXPECT_EQ(h.state(), ContainerClip::STATE_HIT);
    EXPECT_EQ(art->currentFrame(), 6);
    h.disableUpdate();
    h.destroy();
    h.destroy();
    EXPECT_EQ(h.animationController, nullptr);
}

TEST_F(LevelObjectsTest, LeavingTheStageClearsTheNotifiersAndACollectedPickupKeepsIts) {
    enterStage();
    playerTo(450);
    stage->removeChild(level.get());
    EXPECT_EQ(bush().contactSignal, nullptr);
    EXPECT_EQ(rock().contactSignal, nullptr);
    EXPECT_NE(pickup().contactSignal, nullptr) << "a disabled entity is not destroyed";
    const size_t before = announcements.size();
    ASSERT_FALSE(contacts.empty());
    // Hands an earlier contact straight to the handlers, whose notifiers are gone: they must
    // neither fail nor announce anything.
    bush().handleSensorContact(contacts.front());
    rock().handleContact(contacts.front());
    EXPECT_EQ(announcements.size(), before);
}

}  // namespace
}  // namespace app
