#include "app/view/trolley_run/TrolleyRunGameView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TrolleyRunGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TrolleyRunGameView>("TrolleyRunGameView").base<ScrollerGameSceneView>();
    return table;
}

}  // namespace app
