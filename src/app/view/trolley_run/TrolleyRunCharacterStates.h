#pragma once

namespace app {

// The riders' animation states, also the frame labels of both riders' clips.
struct TrolleyRunCharacterStates {
    static constexpr const char* IDLE = "idle";
    static constexpr const char* PUSHING = "pushing";
    static constexpr const char* SLOW = "slow";
    static constexpr const char* FAST = "fast";
    static constexpr const char* HYPERSPACE = "hyperspace";
    static constexpr const char* HIT_ROCK = "hit_rock";
    static constexpr const char* HIT_BUSH = "hit_bush";
    static constexpr const char* WIN = "win";
    static constexpr const char* STOPPED = "stopped";
    static constexpr const char* PRE_COLLISION = "pre_collision";
    static constexpr const char* COLLECT_ITEM = "collect_item";
};

}  // namespace app
