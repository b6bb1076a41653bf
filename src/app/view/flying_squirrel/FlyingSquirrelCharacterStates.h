#pragma once

namespace app {

// The animation states of Bix and Nuna in the flying squirrel game, which
// are also the frame labels of their "animation" clips.
struct FlyingSquirrelCharacterStates {
    static constexpr const char* IDLE = "idle";
    static constexpr const char* SLOW = "slow";
    static constexpr const char* FAST = "fast";
    static constexpr const char* HYPERSPACE = "hyperspace";
    static constexpr const char* OBSTACLE = "obstacle";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* PRE_COLLISION = "pre_collision";
};

}  // namespace app
