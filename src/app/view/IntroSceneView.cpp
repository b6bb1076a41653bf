#include "app/view/IntroSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& IntroSceneView::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<IntroSceneView>("IntroSceneView")
                                                     .base<BixNunaBaseView>()
                                                     .field("panelIDs", &IntroSceneView::panelIDs);
    return table;
}

}  // namespace app
