#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's narrative intro; for now it shows its skin.
class IntroSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.IntroSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
