#pragma once

#include "app/view/GameSceneView.h"

namespace app {

// The flower grabber's game view; for now it shows its skin.
class FlowerGrabGameView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.flower_grab.FlowerGrabGameView";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
