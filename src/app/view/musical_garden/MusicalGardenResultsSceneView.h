#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// The results screen four games share; for now it shows its skin.
class MusicalGardenResultsSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.musical_garden.MusicalGardenResultsSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
