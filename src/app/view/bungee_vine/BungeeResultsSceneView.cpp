#include "app/view/bungee_vine/BungeeResultsSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& BungeeResultsSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<BungeeResultsSceneView>("BungeeResultsSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
