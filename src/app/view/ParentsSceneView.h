#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// The parents' page; for now it shows its skin.
class ParentsSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.ParentsSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
