/*
 * Describes HubScene for injection in one static table, built on first use over
 * BixNunaBaseScene's.
 */
#include "app/scene/HubScene.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& HubScene::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<HubScene>("HubScene").base<BixNunaBaseScene>();
    return table;
}

}  // namespace app
