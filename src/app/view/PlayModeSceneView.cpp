#include "app/view/PlayModeSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& PlayModeSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<PlayModeSceneView>("PlayModeSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
