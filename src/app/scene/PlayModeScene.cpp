/*
 * Describes PlayModeScene for injection in one static table, built on first use over
 * BixNunaBaseScene's.
 */
#include "app/scene/PlayModeScene.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& PlayModeScene::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<PlayModeScene>("PlayModeScene").base<BixNunaBaseScene>();
    return table;
}

}  // namespace app
