/*
 * Describes OutroScene for injection in one static table, built on first use over
 * BixNunaBaseScene's.
 */
#include "app/scene/OutroScene.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& OutroScene::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<OutroScene>("OutroScene").base<BixNunaBaseScene>();
    return table;
}

}  // namespace app
