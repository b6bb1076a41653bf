/*
 * Builds a small level from an XML skin and gives the tests short ways to reach its parts and to
 * drive time. The XML describes the clips, the constructor binds their names to game classes, and
 * only then is the level created. Tests put it on the stage with enterStage() or hand it to a
 * controller, then call frame() to move on and contact() to stand in for a collision. The XML text
 * stops before its closing tag, because the burst images are added behind it and
 * flyingSquirrelFixtureXml() closes it last.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/view/scroller_game/ControllerFixture.h"
#include "app/view/flying_squirrel/FlyingCharacter.h"
#include "app/view/flying_squirrel/FlyingSquirrelCollectable.h"
#include "app/view/flying_squirrel/FlyingSquirrelWorld.h"
#include "app/view/flying_squirrel/RunningCharacter.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/ControllerFixture.h"
#include "app/view/scroller_game/obstacles/Boundary.h"
#include "app/view/scroller_game/obstacles/StaticObstacle.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/sensors/BoostSensor.h"
#include "app/view/scroller_game/sensors/EndLevelSensor.h"
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsSpace.h"
#include "runtime/tween/TweenerScope.h"

namespace app {

// A small flying squirrel level. Bix ("character") at (100, 100) with a
// collider of radius 10 and the seven states, each a 4-frame "clip" (the
// "obstacle" one 3 frames), and a 4-frame "boostAnim"; Nuna
// ("runningCharacter") at (100, 300), a 20 x 40 box, whose running clips
// send "panting" on their frame 2. Apples in their trees at (300, 100) and
// (400, 100); a bush with its "bg" and one without; a boost, a rock, the
// finish spanning both heights; "treeCont" and "leafContainer_top".
inline const std::string kFlyingSquirrelFixtureXml = R"(<assets>
  <class name="FxDot" base="sprite"><shape><circle radius="10" fill="#1E88E5"/></shape></class>
  <class name="FxBushBall" base="sprite"><shape><circle radius="10" fill="#43A047"/></shape></class>
  <class name="FxRockBall" base="sprite"><shape><circle radius="10" fill="#6D4C41"/></shape></class>
  <class name="FxBox" base="sprite"><shape><rect x="-10" y="-20" width="20" height="40" fill="#7E57C2"/></shape></class>
  <class name="FxPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#FDD835"/></shape></class>
  <class name="FxBoostPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#FFB300"/></shape></class>
  <class name="FxTall" base="sprite"><shape><rect x="-10" y="-200" width="20" height="400" fill="#FFFFFF"/></shape></class>
  <class name="FxBack" base="sprite"><shape><rect x="-30" y="0" width="60" height="80" fill="#2E7D32"/></shape></class>
  <class name="FxFruit" base="sprite"><shape><circle radius="8" fill="#E53935"/></shape></class>
  <placed name="FxLoop" frames="4"><shape><circle radius="4" fill="#000000"/></shape></placed>
  <placed name="FxOnce" frames="3"><shape><circle radius="4" fill="#000000"/></shape></placed>
  <placed name="FxPant" frames="4"><shape><circle radius="4" fill="#000000"/></shape><actions frame="2"><dispatch type="panting" bubbles="true"/></actions></placed>
  <placed name="FxBoost" frames="4"><shape><circle radius="4" fill="#FFEB3B"/></shape></placed>
  <placed name="FxFlyAnim" frames="7">
    <label name="idle" frame="1"/><label name="slow" frame="2"/><label name="fast" frame="3"/>
    <label name="hyperspace" frame="4"/><label name="obstacle" frame="5"/><label name="complete" frame="6"/>
    <label name="pre_collision" frame="7"/>
    <instance symbol="FxLoop" name="clip" from="1" to="1"/><instance symbol="FxLoop" name="clip" from="2" to="2"/>
    <instance symbol="FxLoop" name="clip" from="3" to="3"/><instance symbol="FxLoop" name="clip" from="4" to="4"/>
    <instance symbol="FxOnce" name="clip" from="5" to="5"/><instance symbol="FxLoop" name="clip" from="6" to="6"/>
    <instance symbol="FxLoop" name="clip" from="7" to="7"/>
    <instance symbol="FxBoost" name="boostAnim"/>
  </placed>
  <placed name="FxRunAnim" frames="5">
    <label name="idle" frame="1"/><label name="slow" frame="2"/><label name="fast" frame="3"/>
    <label name="hyperspace" frame="4"/><label name="complete" frame="5"/>
    <instance symbol="FxLoop" name="clip" from="1" to="1"/><instance symbol="FxPant" name="clip" from="2" to="2"/>
    <instance symbol="FxPant" name="clip" from="3" to="3"/><instance symbol="FxPant" name="clip" from="4" to="4"/>
    <instance symbol="FxLoop" name="clip" from="5" to="5"/>
  </placed>
  <class name="FxBix"><instance symbol="FxDot" name="collider"/><instance symbol="FxFlyAnim" name="animation"/></class>
  <class name="FxNuna"><instance symbol="FxBox" name="collider"/><instance symbol="FxRunAnim" name="animation"/></class>
  <placed name="FxHolderArt" frames="6"><label name="idle" frame="1"/><label name="hit" frame="4"/><shape><circle radius="14" fill="#FFFFFF"/></shape></placed>
  <class name="Apple"><instance symbol="FxHolderArt" name="animation"/><instance symbol="FxPad" name="pickup"/><instance symbol="FxFruit" name="collectableClip" x="5" y="6"/></class>
  <class name="FxBushHolder"><instance symbol="FxBack" name="bg"/><instance symbol="FxHolderArt" name="animation"/><instance symbol="FxBushBall" name="bush"/></class>
  <class name="FxBareBushHolder"><instance symbol="FxHolderArt" name="animation"/><instance symbol="FxBushBall" name="bush"/></class>
  <class name="FxBoostHolder"><instance symbol="FxHolderArt" name="animation"/><instance symbol="FxBoostPad" name="boost"/></class>
  <class name="FxRockHolder"><instance symbol="FxHolderArt" name="animation"/><instance symbol="FxRockBall" name="rock"/></class>
  <class name="FxEndHolder"><instance symbol="FxHolderArt" name="animation"/><instance symbol="FxTall" name="end"/></class>
  <class name="FxEmpty" base="sprite"/>
  <clip name="FxLevel">
    <instance symbol="FxEmpty" name="treeCont"/>
    <instance symbol="FxEmpty" name="leafContainer_top"/>
    <instance symbol="Apple" name="apple" x="300" y="100"/>
    <instance symbol="Apple" name="apple2" x="400" y="100"/>
    <instance symbol="FxBushHolder" name="bushHolder" x="500" y="100"/>
    <instance symbol="FxBareBushHolder" name="bareBushHolder" x="600" y="100"/>
    <instance symbol="FxBoostHolder" name="boostHolder" x="700" y="100"/>
    <instance symbol="FxRockHolder" name="rockHolder" x="800" y="100"/>
    <instance symbol="FxEndHolder" name="endHolder" x="900" y="200"/>
    <instance symbol="FxNuna" name="runningCharacter" x="100" y="300"/>
    <instance symbol="FxBix" name="character" x="100" y="100"/>
  </clip>
  <clip name="FxSkin"><instance symbol="FxEmpty" name="container"/></clip>
  <class name="LeafParticles1" base="bitmap" width="8" height="8"><circle x="4" y="4" radius="3" fill="#43A047"/></class>
)";

// The fixture with an image for every burst kind, as the controller needs.
inline std::string flyingSquirrelFixtureXml() { return withBurstImages(kFlyingSquirrelFixtureXml) + "</assets>"; }

// Adds nothing of its own; it gives the tests a type to bind to "FxLevel" and to cast to.
class FixtureWorld : public FlyingSquirrelWorld {};

// The members are built before the constructor body runs, in the order they are declared: time
// source, tweens, library, stage. They go in reverse, so the level and stage pointers are released
// while the library and the time source still exist.
struct FlyingSquirrelFixture {
    FlyingSquirrelFixture() {
        // Bindings come before newClip(), which creates objects of the classes bound at that time.
        // Without this one, "FxLevel" would not yield a FixtureWorld and the cast below would
        // leave level null.
        library.bindClass<FixtureWorld>("FxLevel");
        library.bindClass<FlyingCharacter>("FxBix");
        library.bindClass<RunningCharacter>("FxNuna");
        for (const char* holder :
             {"Apple", "FxBushHolder", "FxBareBushHolder", "FxBoostHolder", "FxRockHolder", "FxEndHolder"})
            library.bindClass<ContainerClip>(holder);
        // These classes decide what a touch does. The pad is the pickup in an apple; both bush
        // holders share "FxBushBall", so one binding turns both bushes into slowing sensors.
        library.bindClass<FlyingSquirrelCollectable>("FxPad");
        library.bindClass<SpeedReductionSensor>("FxBushBall");
        library.bindClass<StaticObstacle>("FxRockBall");
        library.bindClass<BoostSensor>("FxBoostPad");
        library.bindClass<EndLevelSensor>("FxTall");
        // Created here but not yet on the stage, which leaves a test time to bind another class
        // and build the level anew, as the character tests do with "FxBix".
        level = std::dynamic_pointer_cast<FixtureWorld>(library.newClip("FxLevel"));
    }

    // name must belong to a child placed directly in the level: a missing one gives a null pointer
    // that is dereferenced here, while a child of another class makes the cast throw
    // std::bad_cast. Under the controller an apple's holder leaves the level once its fruit
    // resolves, so it cannot be looked up after that.
    ContainerClip& holder(const std::string& name) const {
        return dynamic_cast<ContainerClip&>(*level->getChildByName(name));
    }
    // Looked up on each call, so it follows level when a test replaces it.
    FlyingCharacter& bix() const { return dynamic_cast<FlyingCharacter&>(*level->getChildByName("character")); }
    RunningCharacter& nuna() const {
        return dynamic_cast<RunningCharacter&>(*level->getChildByName("runningCharacter"));
    }
    // Unlike the lookups above, a pickup of another class comes back as a null pointer instead of
    // an exception. The shared pointer keeps the pickup alive after its holder has left the level.
    std::shared_ptr<FlyingSquirrelCollectable> pickup(const std::string& holderName = "apple") const {
        return std::dynamic_pointer_cast<FlyingSquirrelCollectable>(holder(holderName).getChildByName("pickup"));
    }

    // Controller tests do without this: they add the controller, which was given the level.
    void enterStage() { stage->addChild(level); }
    // One displayed frame of 40 ms: timers, tweens, the frame event.
    void frame() {
        // Time moves first, then the tweens, then the frame event, so frame handlers see the
        // values of the new moment. 25 calls make up one second.
        context.advance(40);
        tweens.tweener().step();
        stage->dispatchEnterFrame();
    }
    // A beginning contact of a character's body with an object's.
    static runtime::PhysicsContact contact(const BodyShape& player, const BodyShape& object) {
        // The character's body comes first and the object's second. Handlers get this value
        // straight from the test, so nothing has to overlap, and the two fields after the bodies
        // stay empty.
        return {player.physicsBody, object.physicsBody, {}, {}, runtime::ContactKind::Sensor};
    }

    // Time stands still until advance() is called, so results do not depend on how fast a test
    // runs.
    runtime::ManualContext context;
    runtime::TweenerScope tweens;
    runtime::AssetLibrary library{"tests/app/view/flying_squirrel/FlyingSquirrelFixture.xml",
                                  flyingSquirrelFixtureXml()};
    // 440 points high, so a fruit is already below the picture when it passes the line of 500 and
    // counts as missed.
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<FixtureWorld> level;
};

}  // namespace app
