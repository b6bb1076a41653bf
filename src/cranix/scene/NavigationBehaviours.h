#pragma once

namespace cranix {

// The kinds of change a scene manager carries out.
struct NavigationBehaviours {
    // Plain change from the current scene to the target.
    static constexpr unsigned GOTO = 0;
    // The first scene of an empty manager; carried out and recorded as GOTO.
    static constexpr unsigned FIRST_PRESENTATION = 1;
    // The target is laid over the current scene.
    static constexpr unsigned MODAL_PUSH = 2;
    // The shown modal scene is taken away, back to the scene below it.
    static constexpr unsigned MODAL_POP = 3;
    // A modal request while a modal scene is shown; nothing is carried out.
    static constexpr unsigned MODAL_SWAP = 4;
    // The modal scene is taken away, then a plain change from the scene below follows.
    static constexpr unsigned MODAL_POP_GOTO = 5;
};

}  // namespace cranix
