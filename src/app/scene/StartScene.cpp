/*
 * Describes StartScene for injection in one static table, built on first use over
 * BixNunaBaseScene's.
 */
#include "app/scene/StartScene.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& StartScene::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<StartScene>("StartScene").base<BixNunaBaseScene>();
    return table;
}

}  // namespace app
