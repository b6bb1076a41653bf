#pragma once

#include "app/view/ParentsSceneView.h"

namespace app {

// The video gallery: the parents' page's web view with the gallery's
// addresses.
class VidGallerySceneView : public ParentsSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.VidGallerySceneView";
    static constexpr const char* FILTER = "?filter=android_google_play";
    static constexpr const char* PACKAGED_PAGE = "en/html/videogallery.html";

    using ParentsSceneView::ParentsSceneView;

    static const utils::ClassDescription& typeDescription();

protected:
    void initView(runtime::Event& event) override;
};

}  // namespace app
