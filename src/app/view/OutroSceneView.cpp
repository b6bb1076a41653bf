#include "app/view/OutroSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& OutroSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<OutroSceneView>("OutroSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
