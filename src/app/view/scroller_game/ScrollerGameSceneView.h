#pragma once

#include <string>

#include "app/view/GameSceneView.h"

namespace app {

// The base of the side-scroller game views; for now it shows its skin.
// `worldName` is the asset class of the level clip.
class ScrollerGameSceneView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.scroller_game.ScrollerGameSceneView";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();

    std::string worldName = "TRLevelLayout";
};

}  // namespace app
