/*
 * Describes ResultsScene for injection in one static table, built on first use over
 * BixNunaBaseScene's.
 */
#include "app/scene/ResultsScene.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& ResultsScene::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<ResultsScene>("ResultsScene").base<BixNunaBaseScene>();
    return table;
}

}  // namespace app
