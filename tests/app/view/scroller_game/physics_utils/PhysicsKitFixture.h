/*
 * Builds a small physics level from inline XML and hands tests its objects by name. Class names
 * are bound to C++ classes before the clip is created, so the instances come out as KitTestShape
 * objects that take their type and shape from the XML parameters. The level starts off the stage:
 * a test sets flags such as debugDraw, then calls enterStage(), then frame() for each step.
 */
#pragma once

#include <memory>
#include <string>

#include "app/view/scroller_game/physics_utils/BodyShape.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "runtime/assets/AssetBuildHooks.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"

namespace app {

// A small level: clips placed, turned and scaled in an editor, each building
// its body from its bounds; a holder with a body inside; an "Animated" lift;
// a clip without any drawing.
inline constexpr const char* kPhysicsKitLevel = R"(<assets>
  <class name="KitTestBox" base="sprite"><shape><rect x="-10" y="-5" width="20" height="10" fill="#C07030"/></shape></class>
  <class name="KitTestBall" base="sprite"><shape><circle radius="10" fill="#3070C0"/></shape></class>
  <class name="KitTestEgg" base="sprite"><shape><ellipse x="-20" y="-10" width="40" height="20" fill="#E0C040"/></shape></class>
  <class name="KitTestEmpty" base="sprite"/>
  <placed name="KitTestHolder" base="sprite">
    <instance symbol="KitTestBox" name="inner"/>
  </placed>
  <clip name="KitTestLevel">
    <instance symbol="KitTestBox" name="crate" x="100" y="50" rotation="30" scaleX="2"/>
    <instance symbol="KitTestBall" name="ball" x="200" y="100" scaleX="2" scaleY="0.5"><param name="shape" value="circle"/></instance>
    <instance symbol="KitTestBox" name="turned" x="300" y="100"><param name="shape" value="offsetBox"/><param name="type" value="Static"/></instance>
    <instance symbol="KitTestEgg" name="egg" x="420" y="100"><param name="shape" value="oval14"/><param name="type" value="Static"/></instance>
    <instance symbol="KitTestBox" name="ground" x="360" y="400" scaleX="30"><param name="type" value="Static"/></instance>
    <instance symbol="KitTestHolder" name="holder" x="500" y="200"/>
    <instance symbol="KitTestBox" name="lift" x="600" y="300"><param name="type" value="Animated"/></instance>
    <instance symbol="KitTestEmpty" name="nothing" x="50" y="300"/>
  </clip>
</assets>)";

// A level object: its type and shape come from the instance's parameters.
class KitTestShape : public BodyShape, public runtime::AssetBuildHooks {
public:
    // Reacts to two parameter names and ignores the rest. An instance without parameters, such as
    // crate, keeps the inherited _type and the shape "box".
    void setAssetParameter(const std::string& name, const std::string& value) override {
        if (name == "type") _type = value;
        if (name == "shape") shape = value;
    }
    std::string shape = "box";

protected:
    // An unset or unknown shape name falls through to box(). For example ball gets circle(), while
    // crate and ground, which name no shape, get box().
    void shapes() override {
        if (shape == "circle") circle();
        else if (shape == "offsetBox") box(0, 0, {10, 0}, 90);
        else if (shape == "oval14") oval(0, 0, {}, 14);
        else box();
    }
};

class KitTestLevel : public World {};

struct PhysicsKitFixture {
    PhysicsKitFixture() {
        library.bindClass<KitTestLevel>("KitTestLevel");
        for (const char* name : {"KitTestBox", "KitTestBall", "KitTestEgg", "KitTestEmpty"}) {
            library.bindClass<KitTestShape>(name);
        }
        // Has to follow the bindings: the cast yields null unless the clip was created as
        // KitTestLevel, and child() and inner() rely on level being set.
        level = std::dynamic_pointer_cast<KitTestLevel>(library.newClip("KitTestLevel"));
    }

    // The name must belong to a direct child of the level. An object of another class, such as
    // holder, whose symbol is bound to no class, makes the reference cast throw std::bad_cast.
    KitTestShape& child(const std::string& name) const {
        return dynamic_cast<KitTestShape&>(*level->getChildByName(name));
    }
    KitTestShape& inner() const {
        auto holder = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(level->getChildByName("holder"));
        return dynamic_cast<KitTestShape&>(*holder->getChildByName("inner"));
    }
    void enterStage() { stage->addChild(level); }
    void frame() { stage->dispatchEnterFrame(); }

    // Members are built in this order and destroyed in reverse, so the context and the trace
    // capture are in place before the library and outlive the level.
    runtime::ManualContext context;
    runtime::TraceCapture trace;  // "nothing" traces its refused shape
    runtime::AssetLibrary library{"tests/app/view/scroller_game/physics_utils/KitTestLevel.xml", kPhysicsKitLevel};
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<KitTestLevel> level;
};

}  // namespace app
