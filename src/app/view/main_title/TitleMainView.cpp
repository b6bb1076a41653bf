#include "app/view/main_title/TitleMainView.h"

#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TitleMainView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TitleMainView>("TitleMainView").base<BixNunaBaseView>();
    return table;
}

}  // namespace app
