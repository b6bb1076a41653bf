#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's help overlay; for now it shows its skin.
class HowToPlayView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.HowToPlayView";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
