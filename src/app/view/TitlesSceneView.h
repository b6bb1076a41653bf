#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's titles animation.
class TitlesSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.TitlesSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
