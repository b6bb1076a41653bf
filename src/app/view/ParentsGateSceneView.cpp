#include "app/view/ParentsGateSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& ParentsGateSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<ParentsGateSceneView>("ParentsGateSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
