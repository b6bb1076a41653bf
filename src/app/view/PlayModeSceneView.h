#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's one-or-two-players screen.
class PlayModeSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.PlayModeSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
