#include "app/view/ParentsSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& ParentsSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<ParentsSceneView>("ParentsSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
