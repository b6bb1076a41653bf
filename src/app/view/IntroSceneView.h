#pragma once

#include <string>

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's narrative intro; for now it shows its skin. `panelIDs` names the
// panel clips, separated by commas, in the order they are shown.
class IntroSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.IntroSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();

    std::string panelIDs;
};

}  // namespace app
