/*
 * Supplies controller tests with a playable level and skin, written as asset text and tied to C++
 * classes by class name. The text is put together first, with burst images added where the
 * controller's kinds need them; it then becomes a library whose bindings are made once, and an
 * asset provider is wrapped around that library. The library is a function-level static, so tests
 * in one process share it, and a binding changed by one test would still be there for the next.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/PlayerModel.h"
#include "app/view/scroller_game/BixnunaWorld.h"
#include "app/view/scroller_game/Character.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/ScrollerGameController.h"
#include "app/view/scroller_game/collectables/Collectable.h"
#include "app/view/scroller_game/obstacles/StaticObstacle.h"
#include "app/view/scroller_game/sensors/BoostSensor.h"
#include "app/view/scroller_game/sensors/EndLevelSensor.h"
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"
#include "app/view/scroller_game/tiles/AnimatingTile.h"
#include "app/view/scroller_game/tiles/Background.h"
#include "app/view/scroller_game/tiles/Foreground.h"
#include "cranix/synapta/AssetProvider.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/TweenerScope.h"

namespace app {

// The fixture's character: the plain Character, recording the vertical
// impulse of every drag move it takes.
class RecordingCharacter : public Character {
public:
    // The impulse is read after the base call, so the entry shows the value that call left behind.
    // An entry is added even for a move the base ignores, so the list's length counts calls, not
    // pushes.
    void onTouchMoved(double y) override {
        Character::onTouchMoved(y);
        moves.push_back(impulse.y);
    }
    std::vector<double> moves;
};

// Without gravity, dynamic bodies placed along y = 200 stay on that line until something pushes
// them.
class ControllerTestWorld : public BixnunaWorld {
public:
    ControllerTestWorld() { gravityY = 0; }
};

// Fixture asset text (without its closing tag) with an image class for
// every burst kind the controller registers that it does not define itself.
inline std::string withBurstImages(std::string xml) {
    // The search includes the quotes, so a name that is merely part of a longer one does not count
    // as present. The text grows inside the loop, so a name shared by two kinds is found the
    // second time and is not defined twice.
    for (const auto& [kind, names] : ScrollerGameController::pickupBurstKinds())
        for (const auto& name : names)
            if (xml.find("\"" + name + "\"") == std::string::npos)
                xml += "  <class name=\"" + name +
                       "\" base=\"bitmap\" width=\"8\" height=\"8\"><circle x=\"4\" y=\"4\" radius=\"3\" fill=\"#FF7043\"/></class>\n";
    return xml;
}

// A small level along y = 200 on a 720 by 440 stage: the character at
// x 50, then a boost pad, a bush, a rock, a cheese pickup and the finish,
// 100 points apart, each in a holder animating through "animation". Tiles:
// two front backgrounds covering the stage (indices 1 and 0, in that
// display order), a middle one, one of depth 2, two foregrounds and a
// three-frame strip. The skin "CtGameSkin" has a backdrop, the placeholder
// "container" and a lid above it.
inline std::string controllerFixtureXml() {
    // The tile front1 starts at 399 and is 400 wide, so it overlaps front0 by one point and the
    // pair spans 0 to 799, past the stage's 720. As drawn, the character's edge meets the boost
    // pad when its x reaches 130: 150 less two half-widths of 10. The strip at y 420 is 20 high
    // and ends at the stage's bottom edge, 440. The placeholder at (40, 30) is an offset to reckon
    // with when level points are turned into skin points: (50, 200) becomes (90, 230).
    std::string xml = R"(<assets>
  <class name="CtSpark" base="bitmap" width="8" height="8"><circle x="4" y="4" radius="3" fill="#FFFFFF"/></class>
  <class name="CtLeaf" base="bitmap" width="8" height="8"><circle x="4" y="4" radius="3" fill="#43A047"/></class>
  <class name="CtCollider" base="sprite"><shape><circle radius="10" fill="#1E88E5"/></shape></class>
  <class name="CtCharacter" base="sprite"><instance symbol="CtCollider" name="collider"/></class>
  <class name="CtBoostPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#FFB300"/></shape></class>
  <class name="CtEndPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#FFFFFF"/></shape></class>
  <class name="CtPickupPad" base="sprite"><shape><rect x="-10" y="-10" width="20" height="20" fill="#FDD835"/></shape></class>
  <class name="CtRockBall" base="sprite"><shape><circle radius="10" fill="#6D4C41"/></shape></class>
  <class name="CtBushBall" base="sprite"><shape><circle radius="10" fill="#43A047"/></shape></class>
  <class name="CtTile" base="sprite"><shape><rect x="0" y="0" width="400" height="440" fill="#A5D6A7"/></shape></class>
  <class name="CtFore" base="sprite"><shape><rect x="0" y="400" width="400" height="40" fill="#795548"/></shape></class>
  <class name="CtStrip" frames="3"><shape><rect x="0" y="0" width="720" height="20" fill="#8D6E63"/></shape></class>
  <class name="CtEmpty" base="sprite"/>
  <class name="CtLid" base="sprite"><shape><rect x="-30" y="-30" width="60" height="60" fill="#FFFFFF"/></shape></class>
  <placed name="CtHolderArt" frames="6">
    <label name="idle" frame="1"/>
    <label name="hit" frame="4"/>
    <shape><circle radius="14" fill="#FFFFFF"/></shape>
  </placed>
  <class name="CtBoostHolder"><instance symbol="CtHolderArt" name="animation"/><instance symbol="CtBoostPad" name="boost"/></class>
  <class name="CtBushHolder"><instance symbol="CtHolderArt" name="animation"/><instance symbol="CtBushBall" name="bush"/></class>
  <class name="CtRockHolder"><instance symbol="CtHolderArt" name="animation"/><instance symbol="CtRockBall" name="rock"/></class>
  <class name="cheese"><instance symbol="CtHolderArt" name="animation"/><instance symbol="CtPickupPad" name="pickup"/></class>
  <class name="CtEndHolder"><instance symbol="CtHolderArt" name="animation"/><instance symbol="CtEndPad" name="end"/></class>
  <clip name="CtLevel">
    <instance symbol="CtTile" name="front1" x="399"><param name="index" value="1"/><param name="depth" value="0"/></instance>
    <instance symbol="CtTile" name="front0"><param name="index" value="0"/><param name="depth" value="0"/></instance>
    <instance symbol="CtTile" name="mid0"><param name="index" value="0"/><param name="depth" value="1"/></instance>
    <instance symbol="CtTile" name="deep" y="300"><param name="index" value="0"/><param name="depth" value="2"/></instance>
    <instance symbol="CtFore" name="fore1"><param name="index" value="1"/></instance>
    <instance symbol="CtFore" name="fore0"><param name="index" value="0"/></instance>
    <instance symbol="CtStrip" name="strip" y="420"/>
    <instance symbol="CtBoostHolder" name="boostHolder" x="150" y="200"/>
    <instance symbol="CtBushHolder" name="bushHolder" x="250" y="200"/>
    <instance symbol="CtRockHolder" name="rockHolder" x="350" y="200"/>
    <instance symbol="cheese" name="cheeseHolder" x="450" y="200"/>
    <instance symbol="CtEndHolder" name="endHolder" x="550" y="200"/>
    <instance symbol="CtEmpty" name="leafContainer_top"/>
    <instance symbol="CtCharacter" name="character" x="50" y="200"/>
  </clip>
  <clip name="CtGameSkin">
    <shape><rect x="0" y="0" width="720" height="440" fill="#81D4FA"/></shape>
    <instance symbol="CtEmpty" name="container" x="40" y="30"/>
    <instance symbol="CtLid" name="lid" x="680" y="40"/>
  </clip>
)";
    // The closing tag goes on last, because the burst images are appended to the end of the text.
    return withBurstImages(xml) + "</assets>";
}

// The fixture library with its classes bound.
inline runtime::AssetLibrary& boundControllerFixtureLibrary() {
    // Declared before the library, so the text is ready when the library is built and is destroyed
    // after it.
    static const std::string xml = controllerFixtureXml();
    static runtime::AssetLibrary library("tests/app/view/scroller_game/ControllerFixture.xml", xml);
    // Initialising a static runs the lambda a single time, on the first call, so later calls
    // return the library without binding again. A new class in the asset text that needs behaviour
    // gets its binding here, under exactly the name used there.
    static const bool bound = [] {
        library.bindClass<ControllerTestWorld>("CtLevel");
        // Makes the level's character a RecordingCharacter, so a test can cast the controller's
        // player to it and read moves.
        library.bindClass<RecordingCharacter>("CtCharacter");
        // The holders share one class; what sets them apart is the child they carry beside
        // "animation".
        for (const char* holder : {"CtBoostHolder", "CtBushHolder", "CtRockHolder", "cheese", "CtEndHolder"})
            library.bindClass<ContainerClip>(holder);
        // The pads and balls inside the holders get their behaviour from these bindings, so the
        // same square drawing can be a boost, a finish or a pickup.
        library.bindClass<BoostSensor>("CtBoostPad");
        library.bindClass<EndLevelSensor>("CtEndPad");
        library.bindClass<Collectable>("CtPickupPad");
        library.bindClass<StaticObstacle>("CtRockBall");
        library.bindClass<SpeedReductionSensor>("CtBushBall");
        // One binding serves four instances: the two front tiles, the middle one and the deep one
        // differ in their index and depth parameters, not in class.
        library.bindClass<Background>("CtTile");
        library.bindClass<Foreground>("CtFore");
        library.bindClass<AnimatingTile>("CtStrip");
        return true;
    }();
    (void)bound;
    return library;
}

inline std::shared_ptr<cranix::AssetProvider> controllerFixtureAssets() {
    // Each call makes a new provider over the same shared library, whose static lifetime covers
    // that of a provider held by a test.
    return std::make_shared<cranix::AssetProvider>(boundControllerFixtureLibrary());
}

}  // namespace app
