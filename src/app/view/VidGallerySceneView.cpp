/*
 * Loads the gallery's page through the inherited showPage, from the configured address with the
 * filter appended and a packaged page, then stops the resize listening even when there is no
 * configuration.
 */
#include "app/view/VidGallerySceneView.h"

#include "app/model/BixNunaConfig.h"
#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& VidGallerySceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<VidGallerySceneView>("VidGallerySceneView").base<ParentsSceneView>();
    return table;
}

void VidGallerySceneView::initView(runtime::Event&) {
    if (const auto bixNuna = bixNunaConfig()) showPage(bixNuna->vidGalleryURL + FILTER, PACKAGED_PAGE);
    // Runs once per activation, like the parents' page.
    ParentsSceneView::stopListeningForResize();
}

}  // namespace app
