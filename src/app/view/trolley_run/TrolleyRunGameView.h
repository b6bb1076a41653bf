#pragma once

#include "app/view/scroller_game/ScrollerGameSceneView.h"

namespace app {

// The trolley run's game view; for now it shows its skin only, until its
// level's classes are bound.
class TrolleyRunGameView : public ScrollerGameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.trolley_run.TrolleyRunGameView";

    using ScrollerGameSceneView::ScrollerGameSceneView;

    static const utils::ClassDescription& typeDescription();

    void init() override { GameSceneView::init(); }
};

}  // namespace app
