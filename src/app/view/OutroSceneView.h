#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's closing screen: its "narrative" voice-over, cutting whatever the
// view was saying, and its "music"; it leaves by what its element declares.
class OutroSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.OutroSceneView";
    static constexpr const char* NARRATIVE = "narrative";
    static constexpr const char* MUSIC = "music";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();

    void activate() override;
};

}  // namespace app
