#include "app/view/musical_garden/MusicalGardenGameView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& MusicalGardenGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<MusicalGardenGameView>("MusicalGardenGameView").base<GameSceneView>()
        .field("force2pmouse", &MusicalGardenGameView::force2pmouse);
    return table;
}

}  // namespace app
