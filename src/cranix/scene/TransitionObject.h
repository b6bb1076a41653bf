/*
 * Plain data passed around to describe a change from one scene to another.
 */
#pragma once

#include <memory>

#include "cranix/scene/NavigationBehaviours.h"

namespace cranix {

// Forward declarations are enough here, because the record only holds shared pointers to these
// types.
class IScene;
class ITransitionEffector;

// The record of one change, also used for a registered pair of scenes.
struct TransitionObject {
    // Given just two scenes, the record has no override effector, activates automatically and uses
    // GOTO.
    TransitionObject(std::shared_ptr<IScene> source, std::shared_ptr<IScene> target,
                     std::shared_ptr<ITransitionEffector> overrideTransition = {}, bool autoActivate = true,
                     unsigned behaviour = NavigationBehaviours::GOTO)
        : sourceScene(std::move(source)), targetScene(std::move(target)),
          overrideTransition(std::move(overrideTransition)), autoActivate(autoActivate), behaviour(behaviour) {}

    // Shared ownership: the record keeps both scenes alive while it exists.
    std::shared_ptr<IScene> sourceScene;
    std::shared_ptr<IScene> targetScene;
    std::shared_ptr<ITransitionEffector> overrideTransition;
    bool autoActivate;
    unsigned behaviour;
};

}  // namespace cranix
