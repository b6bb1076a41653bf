#pragma once

#include <string>

#include "app/view/GameSceneView.h"

namespace app {

// The flying squirrel's game view; for now it shows its skin.
// `worldName` is the asset class of the level clip.
class FlyingSquirrelGameView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.flying_squirrel.FlyingSquirrelGameView";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();

    std::string worldName = "FSLevelLayout";
};

}  // namespace app
