#include "app/view/teatime_table/TeaTimeTableViewFeeding.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TeaTimeTableViewFeeding::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TeaTimeTableViewFeeding>("TeaTimeTableViewFeeding").base<GameSceneView>();
    return table;
}

}  // namespace app
