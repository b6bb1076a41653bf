#include "app/view/HubSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& HubSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<HubSceneView>("HubSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
