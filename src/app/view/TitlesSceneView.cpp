#include "app/view/TitlesSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TitlesSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TitlesSceneView>("TitlesSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
