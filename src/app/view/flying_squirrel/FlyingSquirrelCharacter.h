#pragma once

#include <string>

#include "app/view/scroller_game/Character.h"
#include "runtime/assets/AssetBuildHooks.h"

namespace app {

// What Bix and Nuna share in the flying squirrel game: an animation chosen
// from their speed. The child "animation" holds one labelled frame per
// state (FlyingSquirrelCharacterStates), each with a child "clip" that is
// the animation itself.
//
// Speed bands (checkAnimState), with a = |speed| cut to a whole number:
// a = 0 and speed >= -0.1 is idle; a below 3 slow; below 5 fast; above 7
// hyperspace; 5 to 7 keep the state they had.
class FlyingSquirrelCharacter : public Character, public runtime::AssetBuildHooks {
public:
    FlyingSquirrelCharacter() { setClassName("FlyingSquirrelCharacter"); }

    virtual double speed() const { return 0; }
    // "undefined" until the first band check.
    const std::string& state() const { return _state; }

    // User input off, then "complete" for good.
    void onGameComplete() override;

    // The animation controller over the child "animation", once it is built.
    void assetBuilt() override;

protected:
    // Ignored while the animation cannot be cut and for the current state.
    void setState(const std::string& state);
    void checkAnimState();

    std::string _state = "undefined";
};

}  // namespace app
