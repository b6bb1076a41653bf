#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's start screen.
class StartSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.StartSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
