#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// The splash screen.
class SplashSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.splashscene.SplashSceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
