#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// The adult gate; for now it shows its skin.
class ParentsGateSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.ParentsGateSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
