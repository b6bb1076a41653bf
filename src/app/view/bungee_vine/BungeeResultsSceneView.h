#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// The bungee vine's results view with the painting; for now it shows its skin.
class BungeeResultsSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.bungee_vine.BungeeResultsSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
