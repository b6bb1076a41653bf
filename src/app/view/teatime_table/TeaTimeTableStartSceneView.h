#pragma once

#include "app/view/StartSceneView.h"

namespace app {

// The tea-time table's start screen: the start screen's activation, then a
// fresh game model, so each visit starts a new tea party.
class TeaTimeTableStartSceneView : public StartSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.teatime_table.TeaTimeTableStartSceneView";
    static constexpr const char* GAME_ID = "GAME_TEATIME_TABLE";

    using StartSceneView::StartSceneView;

    static const utils::ClassDescription& typeDescription();

    // Resets the "GAME_TEATIME_TABLE" model when one is registered.
    void activate() override;
};

}  // namespace app
