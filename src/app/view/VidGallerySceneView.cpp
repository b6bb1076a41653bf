#include "app/view/VidGallerySceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& VidGallerySceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<VidGallerySceneView>("VidGallerySceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
