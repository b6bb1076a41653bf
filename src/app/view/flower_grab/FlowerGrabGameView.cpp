#include "app/view/flower_grab/FlowerGrabGameView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& FlowerGrabGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<FlowerGrabGameView>("FlowerGrabGameView").base<GameSceneView>();
    return table;
}

}  // namespace app
