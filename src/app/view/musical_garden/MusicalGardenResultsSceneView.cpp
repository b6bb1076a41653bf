#include "app/view/musical_garden/MusicalGardenResultsSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& MusicalGardenResultsSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<MusicalGardenResultsSceneView>("MusicalGardenResultsSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
