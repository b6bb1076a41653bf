#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// The video gallery; for now it shows its skin.
class VidGallerySceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.VidGallerySceneView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
