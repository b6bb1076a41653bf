#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// The hub with the six game buttons.
class HubSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.HubSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
