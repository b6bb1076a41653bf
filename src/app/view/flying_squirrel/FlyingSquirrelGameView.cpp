#include "app/view/flying_squirrel/FlyingSquirrelGameView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& FlyingSquirrelGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<FlyingSquirrelGameView>("FlyingSquirrelGameView").base<GameSceneView>()
        .field("worldName", &FlyingSquirrelGameView::worldName);
    return table;
}

}  // namespace app
