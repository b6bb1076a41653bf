#pragma once

#include "app/view/GameSceneView.h"

namespace app {

// The bungee vine's game view; for now it shows its skin.
class BungeeVineGameView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.bungee_vine.BungeeVineGameView";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
