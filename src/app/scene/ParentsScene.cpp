/*
 * Describes ParentsScene for injection in one static table, built on first use over
 * BixNunaBaseScene's.
 */
#include "app/scene/ParentsScene.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& ParentsScene::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<ParentsScene>("ParentsScene").base<BixNunaBaseScene>();
    return table;
}

}  // namespace app
