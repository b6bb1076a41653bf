#include "app/view/StartSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& StartSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<StartSceneView>("StartSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
