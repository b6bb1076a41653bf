#include "app/view/scroller_game/ScrollerGameSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& ScrollerGameSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<ScrollerGameSceneView>("ScrollerGameSceneView").base<GameSceneView>()
        .field("worldName", &ScrollerGameSceneView::worldName);
    return table;
}

}  // namespace app
