#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's closing screen.
class OutroSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.OutroSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
