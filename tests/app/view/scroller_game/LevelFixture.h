/*
 * Builds a small physics level from asset text and lets tests run it one frame at a time. The
 * constructor binds the classes and creates the level, and enterStage must follow before bodies
 * are moved or contacts expected. From then on a contact is stored in contacts and passed to the
 * object that was hit, whose contactSignal adds to announcements, which heard counts. Tests
 * usually call playerTo to set off a contact. A test can put its own player class into the level
 * through the constructor's factory.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/view/scroller_game/BixnunaWorld.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/collectables/Collectable.h"
#include "app/view/scroller_game/obstacles/AnimatingObstacle.h"
#include "app/view/scroller_game/obstacles/Boundary.h"
#include "app/view/scroller_game/obstacles/StaticObstacle.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/sensors/BoostSensor.h"
#include "app/view/scroller_game/sensors/EndLevelSensor.h"
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"
#include "app/view/scroller_game/tiles/Background.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsSpace.h"
#include "runtime/tween/TweenerScope.h"

namespace app {

// A small level along y = 200: a player ball (its child "collider" of
// radius 10, an "emitter_position" at (-15, 5)), then holders with a boost
// pad, a bush, the finish, a cheese pickup and a rock, each 100 points
// apart; above them a rock and a bush drawn twice as wide, a lift and a
// boundary; a background tile. Holders animate through a child "animation"
// with "idle" (frames 1-3) and "hit" (frames 4-6).
inline constexpr const char* kLevelFixture = R"(<assets>
  <class name="LvBoostPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#FFB300"/></shape></class>
  <class name="LvEndPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#FFFFFF"/></shape></class>
  <class name="LvPickupPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#FDD835"/></shape></class>
  <class name="LvLiftPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#8D6E63"/></shape></class>
  <class name="LvRockBall" base="sprite"><shape><circle radius="10" fill="#6D4C41"/></shape></class>
  <class name="LvBushBall" base="sprite"><shape><circle radius="10" fill="#43A047"/></shape></class>
  <class name="LvCollider" base="sprite"><shape><circle radius="10" fill="#1E88E5"/></shape></class>
  <class name="LvMarker" base="sprite"/>
  <class name="LvPlayer" base="sprite"><instance symbol="LvCollider" name="collider"/><instance symbol="LvMarker" name="emitter_position" x="-15" y="5"/></class>
  <class name="LvNoCollider" base="sprite"><shape><circle radius="10" fill="#1E88E5"/></shape></class>
  <class name="LvWall" base="sprite"><shape><rect x="-360" y="-5" width="720" height="10" fill="#000000"/></shape></class>
  <class name="LvTile" base="sprite"><shape><rect x="0" y="0" width="100" height="40" fill="#A5D6A7"/></shape></class>
  <placed name="LvHolderArt" frames="6">
    <label name="idle" frame="1"/>
    <label name="hit" frame="4"/>
    <shape><circle radius="14" fill="#FFFFFF"/></shape>
  </placed>
  <class name="LvHolder"><instance symbol="LvHolderArt" name="animation"/></class>
  <class name="LvBoostHolder"><instance symbol="LvHolderArt" name="animation"/><instance symbol="LvBoostPad" name="boost"/></class>
  <class name="LvBushHolder"><instance symbol="LvHolderArt" name="animation"/><instance symbol="LvBushBall" name="bush"/></class>
  <class name="LvWideBushHolder"><instance symbol="LvBushBall" name="bush" scaleX="2"/></class>
  <class name="LvEndHolder"><instance symbol="LvHolderArt" name="animation"/><instance symbol="LvEndPad" name="end"/></class>
  <class name="cheese"><instance symbol="LvHolderArt" name="animation"/><instance symbol="LvPickupPad" name="pickup"/></class>
  <class name="LvRockHolder"><instance symbol="LvHolderArt" name="animation"/><instance symbol="LvRockBall" name="rock"/></class>
  <clip name="LvLevel">
    <instance symbol="LvPlayer" name="player" x="50" y="200"/>
    <instance symbol="LvBoostHolder" name="boostHolder" x="150" y="200"/>
    <instance symbol="LvBushHolder" name="bushHolder" x="250" y="200"/>
    <instance symbol="LvEndHolder" name="endHolder" x="350" y="200"/>
    <instance symbol="cheese" name="cheeseHolder" x="450" y="200"/>
    <instance symbol="LvRockHolder" name="rockHolder" x="550" y="200"/>
    <instance symbol="LvRockBall" name="wideRock" x="100" y="50" scaleX="2"/>
    <instance symbol="LvWideBushHolder" name="wideBushHolder" x="200" y="50"/>
    <instance symbol="LvLiftPad" name="lift" x="300" y="50"/>
    <instance symbol="LvWall" name="ceiling" x="360" y="5"/>
    <instance symbol="LvTile" name="tile" x="0" y="300"><param name="index" value="2"/><param name="depth" value="1"/></instance>
  </clip>
</assets>)";

// The player of the fixture: a dynamic ball tagged "player".
class LevelTestPlayer : public BodyShape {
public:
    // Set in the constructor so that it is in place before create() builds the body.
    LevelTestPlayer() { _type = "Dynamic"; }

protected:
    void shapes() override { circle(); }
    void create() override {
        BodyShape::create();
        // The base call may leave no body behind, and then there is nothing to tag.
        if (!hasBody()) return;
        // Links the body back to this object and names it, so code holding just the body can find
        // out whose it is.
        physicsBody.setUserData(BodyUserData{std::static_pointer_cast<BodyShape>(shared_from_this()), "player"});
        // The listeners added in enterStage are registered for pairs of CB_PLAYER and CB_COLLIDER,
        // so without this type the player's contacts would not reach them. A player class passed
        // in from a test has to set it too.
        physicsBody.setCallbackType(world->CB_PLAYER);
    }
};

class LevelTestWorld : public BixnunaWorld {
public:
    LevelTestWorld() { gravityY = 0; }  // as the game worlds: sensors are dynamic
};

// Has no gtest base of its own, so a test class can inherit it beside testing::Test.
struct LevelFixture {
    using Announcement = std::pair<std::string, ContainerClip*>;

    // `player` names the class bound to "LvPlayer".
    explicit LevelFixture(runtime::AssetClassRegistry::Factory player = [] {
        return std::make_shared<LevelTestPlayer>();
    }) {
        // Bindings have to come before newClip below, since that call creates the level together
        // with the objects placed in it.
        library.bindClass<LevelTestWorld>("LvLevel");
        // The factory is moved into the library, which calls it when the level's "player" instance
        // is made.
        library.bindClass("LvPlayer", std::move(player));
        for (const char* holder : {"LvHolder", "LvBoostHolder", "LvBushHolder", "LvWideBushHolder", "LvEndHolder",
                                   "cheese", "LvRockHolder"})
            library.bindClass<ContainerClip>(holder);
        library.bindClass<Background>("LvTile");
        library.bindClass<Boundary>("LvWall");
        library.bindClass<BoostSensor>("LvBoostPad");
        library.bindClass<EndLevelSensor>("LvEndPad");
        library.bindClass<Collectable>("LvPickupPad");
        library.bindClass<AnimatingObstacle>("LvLiftPad");
        // This binding covers both the rock in "rockHolder" and "wideRock", which sits directly in
        // the level. The next one likewise covers the bushes of normal and double width.
        library.bindClass<StaticObstacle>("LvRockBall");
        library.bindClass<SpeedReductionSensor>("LvBushBall");
        // The cast relies on the "LvLevel" binding above; with another class bound there, level
        // would be null.
        level = std::dynamic_pointer_cast<LevelTestWorld>(library.newClip("LvLevel"));
    }

    ContainerClip& holder(const std::string& name) const {
        // The name must exist, because the child is dereferenced without a check. A child of
        // another class makes the cast throw std::bad_cast.
        return dynamic_cast<ContainerClip&>(*level->getChildByName(name));
    }
    template <class T>
    T& inHolder(const std::string& holderName, const std::string& name) const {
        // Looks two levels down, first for the holder in the level and then for the part within
        // it, such as "boost" in "boostHolder".
        return dynamic_cast<T&>(*holder(holderName).getChildByName(name));
    }
    template <class T>
    T& child(const std::string& name) const {
        // For objects placed directly in the level, such as "wideRock", "lift" or "tile". The
        // scale of 2 makes "wideRock" 40 points wide while it stays 20 high.
        return dynamic_cast<T&>(*level->getChildByName(name));
    }
    BoostSensor& boost() const { return inHolder<BoostSensor>("boostHolder", "boost"); }
    SpeedReductionSensor& bush() const { return inHolder<SpeedReductionSensor>("bushHolder", "bush"); }
    EndLevelSensor& end() const { return inHolder<EndLevelSensor>("endHolder", "end"); }
    Collectable& pickup() const { return inHolder<Collectable>("cheeseHolder", "pickup"); }
    StaticObstacle& rock() const { return inHolder<StaticObstacle>("rockHolder", "rock"); }
    // Returned as the base class because the constructor's factory decides the real one; a test
    // with its own player casts further.
    BodyShape& player() const { return child<BodyShape>("player"); }

    // On the stage, with every begin routed as the game controller does:
    // sensors to handleSensorContact, obstacles to handleContact.
    void enterStage() {
        // The level joins the stage before its physics world is dereferenced on the next line.
        // Call enterStage once per fixture: a second call would add the listeners again, and
        // contacts and announcements would be counted twice.
        stage->addChild(level);
        runtime::PhysicsSpace& space = *level->world();
        space.addBeginListener(level->CB_PLAYER, level->CB_COLLIDER, runtime::ContactKind::Sensor,
                               [this](const runtime::PhysicsContact& c) {
                                   // Stored before the object is looked up, so the contact is on
                                   // record even if the other body does not belong to a Sensor.
                                   contacts.push_back(c);
                                   if (auto* s = dynamic_cast<Sensor*>(BodyUserData::selfOf(c.second).get()))
                                       s->handleSensorContact(c);
                               });
        // The same pair of types, but for solid contacts. The player's type is named first, and
        // both listeners take the level's object from c.second.
        space.addBeginListener(level->CB_PLAYER, level->CB_COLLIDER, runtime::ContactKind::Collision,
                               [this](const runtime::PhysicsContact& c) {
                                   contacts.push_back(c);
                                   // The local shared pointer keeps the obstacle alive until
                                   // handleContact has returned.
                                   auto self = BodyUserData::selfOf(c.second);
                                   if (auto* o = dynamic_cast<StaticObstacle*>(self.get())) o->handleContact(c);
                               });
        // Just these five announce into the list. Hits on "wideRock", the wide bush or the lift
        // can show up in contacts but add nothing to announcements.
        for (LevelObject* object : std::vector<LevelObject*>{&boost(), &bush(), &end(), &pickup(), &rock()}) {
            object->contactSignal->add([this](std::string name, std::shared_ptr<ContainerClip> holder) {
                // The holder is kept as a plain pointer for comparing identity; the level owns the
                // clip, so the pointer is good while the holder stays in it.
                announcements.emplace_back(std::move(name), holder.get());
            });
        }
    }
    // One displayed frame of 40 ms: timers, tweens, the frame event.
    void frame() {
        // Time moves before the tweens step and before the frame event goes out, so both work with
        // the new time. 25 calls make one second.
        context.advance(40);
        tweens.tweener().step();
        stage->dispatchEnterFrame();
    }
    // The player teleported onto (x, y) of the level, then one frame.
    void playerTo(double x, double y = 200) {
        // The body is set down at the point without crossing the space between, so playerTo(350)
        // reaches the finish without touching the boost pad at 150 or the bush at 250.
        player().physicsBody.setTransform({x, y}, 0);
        // Clears speed left over from earlier, which would carry the player off the chosen point
        // during the frame.
        player().physicsBody.setLinearVelocity({});
        frame();
    }
    size_t heard(const std::string& name) const {
        size_t n = 0;
        // The comparison adds 1 for an exact match and 0 otherwise: with "boost", "bush" and
        // "boost" stored, heard("boost") gives 2.
        for (const auto& a : announcements) n += a.first == name;
        return n;
    }

    // The context and the tweener scope come first, so they are in place when the library, stage
    // and level are built, and are destroyed after them.
    runtime::ManualContext context;
    runtime::TweenerScope tweens;
    // A library of its own for each fixture object keeps one test's player binding from reaching
    // another test.
    runtime::AssetLibrary library{"tests/app/view/scroller_game/LevelFixture.xml", kLevelFixture};
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    // Filled at the end of the constructor; its objects have been created by then, but it is not
    // on the stage until enterStage.
    std::shared_ptr<LevelTestWorld> level;
    // Sensor and solid contacts share this list, in the order in which they began.
    std::vector<runtime::PhysicsContact> contacts;
    std::vector<Announcement> announcements;
};

}  // namespace app
