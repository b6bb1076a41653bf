#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// The title screen.
class TitleMainView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.main_title.TitleMainView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
