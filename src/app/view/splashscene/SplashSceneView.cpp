#include "app/view/splashscene/SplashSceneView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& SplashSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<SplashSceneView>("SplashSceneView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
