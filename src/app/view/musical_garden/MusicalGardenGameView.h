#pragma once

#include "app/view/GameSceneView.h"

namespace app {

// The musical garden's game view; for now it shows its skin.
// `force2pmouse` lets one mouse play both sides of a two-player game.
class MusicalGardenGameView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.musical_garden.MusicalGardenGameView";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();

    bool force2pmouse = false;
};

}  // namespace app
