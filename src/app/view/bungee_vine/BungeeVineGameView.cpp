#include "app/view/bungee_vine/BungeeVineGameView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& BungeeVineGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<BungeeVineGameView>("BungeeVineGameView").base<GameSceneView>();
    return table;
}

}  // namespace app
