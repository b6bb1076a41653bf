#include "app/view/teatime_table/TeaTimeTableViewMaking.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TeaTimeTableViewMaking::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TeaTimeTableViewMaking>("TeaTimeTableViewMaking").base<GameSceneView>();
    return table;
}

}  // namespace app
