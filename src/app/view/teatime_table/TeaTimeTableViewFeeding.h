#pragma once

#include "app/view/GameSceneView.h"

namespace app {

// The tea-time table's feeding view; for now it shows its skin.
class TeaTimeTableViewFeeding : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.teatime_table.TeaTimeTableViewFeeding";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
