/*
 * Resets the tea-time game model after the base activation has run. Without a configuration or a
 * model under GAME_ID, the start screen activates all the same and nothing is reset.
 */
#include "app/view/teatime_table/TeaTimeTableStartSceneView.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameModel.h"
#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TeaTimeTableStartSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TeaTimeTableStartSceneView>("TeaTimeTableStartSceneView").base<StartSceneView>();
    return table;
}

void TeaTimeTableStartSceneView::activate() {
    StartSceneView::activate();
    const auto config = bixNunaConfig();
    if (!config) return;
    if (const auto model = config->getGameModel(GAME_ID)) model->reset();
}

}  // namespace app
