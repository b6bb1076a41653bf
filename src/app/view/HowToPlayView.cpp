#include "app/view/HowToPlayView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& HowToPlayView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<HowToPlayView>("HowToPlayView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
