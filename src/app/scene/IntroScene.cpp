/*
 * Describes IntroScene for injection in one static table, built on first use over
 * BixNunaBaseScene's.
 */
#include "app/scene/IntroScene.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& IntroScene::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<IntroScene>("IntroScene").base<BixNunaBaseScene>();
    return table;
}

}  // namespace app
