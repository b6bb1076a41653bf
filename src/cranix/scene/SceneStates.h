#pragma once

namespace cranix {

// The four states a scene's parent scene manager moves it through.
struct SceneStates {
    // No view: the state at construction and after park.
    static constexpr unsigned STATE_PARKED = 0;
    // View built and registered; the entry child, if any, entered but not activated.
    static constexpr unsigned STATE_PREPARED = 1;
    // Running; a modal scene over it switches its interaction and updates off
    // without changing the state.
    static constexpr unsigned STATE_ACTIVATED = 2;
    // Stopped; the view is still held.
    static constexpr unsigned STATE_DEACTIVATED = 3;
};

}  // namespace cranix
